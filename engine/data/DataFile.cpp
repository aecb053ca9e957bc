// Reading designer files from the assets folder; kept apart from the parsing so that the
// parser builds on its own (the fuzz targets).
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/data/DataReader.h"

namespace engine {

DataReader DataReader::Load(const std::string& relativePath) {
  std::string full = Application::assetsPath() + "/" + relativePath;
  std::ifstream in(full, std::ios::binary);
  if (!in) throw DataError(relativePath, "", "file is missing (looked in " + full + ")");
  std::stringstream ss;
  ss << in.rdbuf();
  return FromText(ss.str(), relativePath);
}

}  // namespace engine
