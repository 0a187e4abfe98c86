// A book lists its keys in the order they were entered; a key entered after a removal takes
// the place of the key removed last. The save writes a book in that order.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "Managers/ItemBook.h"
#include "Managers/SaveRecord.h"

namespace {

// Collects the keys by iterating, since book equality ignores order and could not show a misplaced
// key.
std::vector<std::string> Keys(const ItemBook& book) {
    std::vector<std::string> keys;
    for (const auto& [key, count] : book) keys.push_back(key);
    return keys;
}

// The steps share one book, so each starts from what the last one left. Numbering the places 0, 1,
// 2: removing ProductB_C frees 0, then ProductA_A frees 2. Money takes 2, the place freed last,
// ProductC_C takes 0, and with no gap left ProductB_B is appended at 3.
TEST(ItemBook, KeysComeInTheOrderEnteredAndANewKeyTakesTheLastRemovedPlace) {
    struct Step {
        const char* what;
        std::function<void(ItemBook&)> act;
        std::vector<std::string> keys;
    };
    ItemBook book;
    const std::vector<Step> steps = {
        {"entered in turn", [](ItemBook& b) { b["ProductB_C"] = 1, b["Material_A"] = 2, b["ProductA_A"] = 3; },
         {"ProductB_C", "Material_A", "ProductA_A"}},
        {"the first removed", [](ItemBook& b) { b.erase("ProductB_C"); }, {"Material_A", "ProductA_A"}},
        {"then the last", [](ItemBook& b) { b.erase(b.find("ProductA_A")); }, {"Material_A"}},
        {"a new key takes the place removed last",
         [](ItemBook& b) { b.emplace("Money", 4); }, {"Material_A", "Money"}},
        {"the next one the place removed before it",
         [](ItemBook& b) { b["ProductC_C"] += 1; }, {"ProductC_C", "Material_A", "Money"}},
        {"a key already held keeps its place", [](ItemBook& b) { b["Material_A"] += 5; },
         {"ProductC_C", "Material_A", "Money"}},
        {"and once full again a new key goes last", [](ItemBook& b) { b["ProductB_B"] = 1; },
         {"ProductC_C", "Material_A", "Money", "ProductB_B"}},
    };
    for (const Step& step : steps) {
        step.act(book);
        EXPECT_EQ(Keys(book), step.keys) << step.what;
        // The size counts the keys held, not the places, so gaps left by removals must not be
        // included.
        EXPECT_EQ(book.size(), step.keys.size()) << step.what;
    }
    // 2 when entered plus 5 added later. Looking up with at throws for a missing key, whereas the
    // index operator enters it.
    EXPECT_EQ(book.at("Material_A"), 7);
    EXPECT_THROW((void)book.at("Material_B"), std::out_of_range);
    EXPECT_FALSE(book.contains("ProductA_A"));
    EXPECT_EQ(book.erase("ProductA_A"), 0u) << "a key it does not hold";
    book.clear();
    EXPECT_TRUE(book.empty());
    book["Material_B"] = 1;
    EXPECT_EQ(Keys(book), std::vector<std::string>{"Material_B"}) << "a cleared book starts afresh";
}

TEST(ItemBook, BooksWithTheSameCountsAreEqualInAnyOrder) {
    EXPECT_EQ((ItemBook{{"A", 1}, {"B", 2}}), (ItemBook{{"B", 2}, {"A", 1}}));
    EXPECT_NE((ItemBook{{"A", 1}, {"B", 2}}), (ItemBook{{"A", 1}, {"B", 3}}));
    // A key missing on one side makes the books differ even when the shared counts agree.
    EXPECT_NE((ItemBook{{"A", 1}}), (ItemBook{{"A", 1}, {"B", 2}}));
}

TEST(ItemBook, TheSaveWritesABookInItsOwnOrder) {
    SaveRecord record;
    ItemBook& bag = record.CreatureItems["Player"];
    // The keys are entered against alphabetical order, so a writer that sorted them would fail the
    // text search below.
    bag["ProductB_C"] = 1;
    bag["Material_A"] = 2;
    std::string text;
    record.EncodeJson(text);
    EXPECT_NE(text.find(R"("Player":{"ProductB_C":1,"Material_A":2})"), std::string::npos) << text;

    std::vector<SaveRecord::FieldProblem> problems;
    // The parsed json object sorts its keys by default and book equality ignores order, so reading
    // back checks the counts; the order is proved by the text alone.
    const SaveRecord read = SaveRecord::Read(nlohmann::json::parse(text), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(read.CreatureItems.at("Player"), bag) << "every count comes back";
}

}  // namespace
