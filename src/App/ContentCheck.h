#pragma once
#include <iosfwd>
#include <string>

namespace App {

// `--validate-content`: loads the content folder, prints every error line (or "content OK")
// and returns the exit code: 0 when the set is whole, 3 when it is not.
int ValidateContent(const std::string& contentDir, std::ostream& out);

}  // namespace App
