#include "app/ContentCheck.h"

#include <fmt/format.h>

#include <system_error>

#include "scenes/LevelContent.h"

namespace app {

int ContentCheck::Run(const std::filesystem::path& file, std::ostream& out) {
  std::filesystem::path checked = file;
  if (checked.empty()) {
    std::error_code ignored;
    checked = scenes::LevelContent::DefaultFile(std::filesystem::read_symlink("/proc/self/exe", ignored));
  }
  const scenes::LevelContent::Result result = scenes::LevelContent::Load(checked);
  for (const std::string& error : result.errors) out << error << '\n';
  if (!result.errors.empty()) {
    out << fmt::format("content: {}: {} error{}\n", checked.string(), result.errors.size(),
                       result.errors.size() == 1 ? "" : "s");
    return kFaulty;
  }
  out << fmt::format("content: {} levels, no errors\n", result.levels.size());
  return kClean;
}

}  // namespace app
