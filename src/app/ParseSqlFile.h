// TParseSqlFile: the worker thread of "Check SQL". It works from a snapshot of the file list taken
// on the UI thread before it starts (the order stays the list order), runs the facade on every
// ticked or selected file and never waits for the UI thread: results and progress go out as
// queued signals, gathered into batches, and are applied to the entries and widgets on the UI
// thread.
#pragma once

#include <QElapsedTimer>
#include <QMetaType>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/SqlFile.h"

namespace vc {
class TLanguage;
}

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

struct TCheckResult {
  TSqlFile* Entry = nullptr;
  std::vector<TSQLError> Errors;
};
using TCheckBatch = std::vector<TCheckResult>;

class TParseSqlFile : public QThread {
  Q_OBJECT
 public:
  // Starts at once unless startSuspended; frees itself when it has run. Every file is checked in
  // `language` (a language is immutable and lives as long as the program).
  TParseSqlFile(bool startSuspended, TFrmprogress* dialog, TFileListView* list, std::vector<TCheckJob> jobs,
                const TLanguage& language);
  ~TParseSqlFile() override;

  // The file being checked stops within a few thousand tokens; results that reach the UI thread
  // after this are dropped, so the list keeps the marks it showed when the user cancelled.
  void RequestCancel() { cancel_ = true; }
  bool CancelRequested() const { return cancel_; }

  struct TOutcome {
    std::vector<TSQLError> Errors;
    bool Cancelled = false;  // stopped by the flag: no verdict
  };
  // Checks one file with the facade; an incomplete check becomes one error naming the failure.
  static TOutcome CheckFile(const std::string& path, const TLanguage& language,
                            const std::atomic<bool>* cancel = nullptr,
                            const std::function<void(uint64_t done, uint64_t total)>& progress = {});

  // Results and progress reach the UI thread at most this often (and at the end).
  static constexpr int kReportMs = 50;

 signals:
  // Emitted on the worker thread, delivered queued.
  void Started();
  void ResultsReady(vc::app::TCheckBatch batch);
  void ProgressMade(vc::app::TSqlFile* entry, quint64 bytesDone, quint64 bytesTotal);
  // Emitted on the UI thread as each result is applied.
  void FileChecked(vc::app::TSqlFile* entry);

 protected:
  void run() override;

 private:
  void ApplyResults(const TCheckBatch& batch);
  void ShowFileProgress(TSqlFile* entry, quint64 bytesDone, quint64 bytesTotal);
  void Flush();

  QPointer<TFrmprogress> dialog_;
  TFileListView* list_;
  std::vector<TCheckJob> jobs_;
  const TLanguage& language_;
  std::atomic<bool> cancel_{false};
  // UI thread only.
  int ticked_ = 0;
  int stepCounter_ = 0;
  int filesPerStep_ = 0;
  // Worker thread only.
  TCheckBatch pending_;
  QElapsedTimer sinceReport_;
};

}  // namespace vc::app

Q_DECLARE_METATYPE(vc::app::TCheckBatch)
