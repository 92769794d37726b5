#include "app/SqlFile.h"

#include <QTime>
#include <filesystem>

namespace vc::app {

std::string TSqlFile::UpdateFileName() {
  FileName = std::filesystem::path(FullPath).filename().string();
  return FileName;
}

std::unique_ptr<TSqlFile> CreateSqlFile(const std::string& path, bool force) {
  std::error_code ec;
  if (!force && !std::filesystem::is_regular_file(path, ec)) return nullptr;
  auto entry = std::make_unique<TSqlFile>();
  entry->CreatedAt = QTime::currentTime().msecsSinceStartOfDay();
  entry->FullPath = path;
  entry->UpdateFileName();
  return entry;
}

void ClearSqlErrors(TSqlFile& entry) { entry.Errors.clear(); }

}  // namespace vc::app
