// One entry of the file list: a SQL file, its status image and the errors of its last check.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QTreeWidgetItem;

namespace vc::app {

struct TSQLError {
  int32_t Line = 0;
  int32_t Column = 0;
  std::string TokenText;
  std::string Message;
};

enum TFileStatus : int32_t {
  fsNotChecked = 0,  // red exclamation mark
  fsValid = 1,       // black tick
  fsInvalid = 2,     // red cross
};

class TSqlFile {
 public:
  int32_t CreatedAt = 0;  // milliseconds since local midnight
  std::string FileName;   // the file name part of FullPath, shown in the list
  std::string FullPath;
  int32_t Status = fsNotChecked;
  std::vector<TSQLError> Errors;
  QTreeWidgetItem* ListItem = nullptr;  // the item that shows the entry

  std::string UpdateFileName();
};

// A new entry for the path when force is set or a file exists there; none otherwise.
std::unique_ptr<TSqlFile> CreateSqlFile(const std::string& path, bool force);
void ClearSqlErrors(TSqlFile& entry);

}  // namespace vc::app
