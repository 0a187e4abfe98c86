// The recording reader (`--replay FILE`): any text is a recording or one line of error naming
// the file and the line, and a recording written back out reads as the same recording.
#include "App/Recording.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    App::Recording r;
    std::string error, warning;
    if (!r.Parse(Fuzz::Bytes(data, size), "run.rec", error, warning)) {
        if (error.rfind("run.rec: ", 0) != 0 || error.find('\n') != std::string::npos)
            Fuzz::Fail("an error that is not one line naming the file: " + error);
        return 0;
    }
    for (const auto& [name, bytes] : r.header.start)
        if (name.find('/') != std::string::npos || name == "..") Fuzz::Fail("a start file outside the save folder");
    std::string text = App::Recording::HeaderLine(r.header);
    for (const auto& f : r.frames) text += App::Recording::FrameLine(f);
    if (r.endDump) text += App::Recording::EndLine(r.frames.size(), *r.endDump);
    App::Recording again;
    if (!again.Parse(text, "again.rec", error, warning)) Fuzz::Fail("a recording written back out fails: " + error);
    if (again.frames != r.frames || again.header.start != r.header.start || again.header.seed != r.header.seed ||
        again.header.scene != r.header.scene || again.endDump != r.endDump)
        Fuzz::Fail("a recording written back out reads as another one");
    return 0;
}
