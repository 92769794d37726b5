// TParseSqlFile: the worker thread of "Check SQL". It works from a snapshot of the file list taken
// on the UI thread before it starts (the order stays the list order), runs the facade on every
// ticked or selected file, and touches widgets only through blocking calls on the UI thread.
#pragma once

#include <QPointer>
#include <QThread>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "app/SqlFile.h"

namespace vc::app {

class TFileListView;
class TFrmprogress;

// The worker's message to the progress dialog that it has ended (the application message base
// 1024 plus 8).
constexpr int WM_CHECKDONE = 1032;

struct TCheckJob {
  TSqlFile* Entry;
  std::string Path;
  bool Ticked;
  bool Selected;
};

class TParseSqlFile : public QThread {
  Q_OBJECT
 public:
  // Starts at once unless startSuspended; frees itself when it has run.
  TParseSqlFile(bool startSuspended, TFrmprogress* dialog, TFileListView* list, std::vector<TCheckJob> jobs);
  ~TParseSqlFile() override;

  void RequestCancel() { cancel_ = true; }
  bool CancelRequested() const { return cancel_; }

  // Checks one file with the facade; an incomplete check becomes one error naming the failure.
  static std::vector<TSQLError> CheckFile(const std::string& path);

 signals:
  void FileChecked(vc::app::TSqlFile* entry);

 protected:
  void run() override;

 private:
  void Synchronize(const std::function<void()>& f);
  void StepProgress();

  QPointer<TFrmprogress> dialog_;
  TFileListView* list_;
  std::vector<TCheckJob> jobs_;
  std::atomic<bool> cancel_{false};
  int stepCounter_ = 0;
  int filesPerStep_ = 0;
};

}  // namespace vc::app
