/*
 * Decides whether a content path fits a section's pattern.
 */
#include "Engine/Content/ContentSections.h"

namespace Engine {

namespace {
// Glob with "*" that never crosses a '/'.
bool Glob(const char* p, const char* s) {
    if (*p == '\0') return *s == '\0';
    if (*p == '*') {
        for (const char* t = s;; ++t) {
            if (Glob(p + 1, t)) return true;
            if (*t == '\0' || *t == '/') return false;
        }
    }
    return *p == *s && Glob(p + 1, s + 1);
}
}  // namespace

bool ContentSections::Matches(const std::string& pattern, const std::string& relativePath) {
    return Glob(pattern.c_str(), relativePath.c_str());
}

}  // namespace Engine
