#include "app/ParseSqlFile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

#include "app/FileListView.h"
#include "app/ProgressDialog.h"
#include "parse/TreeArena.h"
#include "process/Korvex.h"

namespace vc::app {

TParseSqlFile::TParseSqlFile(bool startSuspended, TFrmprogress* dialog, TFileListView* list,
                             std::vector<TCheckJob> jobs)
    : dialog_(dialog), list_(list), jobs_(std::move(jobs)) {
  connect(this, &QThread::finished, this, &QObject::deleteLater);
  if (!startSuspended) start();
}

TParseSqlFile::~TParseSqlFile() {
  wait();
  if (dialog_) QCoreApplication::postEvent(dialog_, new QEvent(static_cast<QEvent::Type>(WM_CHECKDONE)));
}

void TParseSqlFile::Synchronize(const std::function<void()>& f) {
  QMetaObject::invokeMethod(list_, f, Qt::BlockingQueuedConnection);
}

void TParseSqlFile::StepProgress() {
  Synchronize([this] {
    if (dialog_) dialog_->StepProgress();
  });
}

std::vector<TSQLError> TParseSqlFile::CheckFile(const std::string& path) {
  std::vector<TSQLError> errors;
  try {
    TKorvex korvex;
    korvex.SqlFileName = path;
    korvex.Parse();
    if (korvex.Outcome == TCheckOutcome::CheckFailed) {
      // The check did not complete: the file must not look valid.
      errors.push_back({0, 0, "", "Internal failure: " + korvex.FailureText});
    } else if (korvex.Outcome == TCheckOutcome::SyntaxErrors || korvex.Outcome == TCheckOutcome::LoadFailed ||
               korvex.Outcome == TCheckOutcome::WriteFailed) {
      for (const auto& e : korvex.SyntaxErrors) errors.push_back({e.Line, e.Column, e.TokenText, e.Message});
    }
  } catch (const std::exception& e) {
    errors.push_back({0, 0, "", std::string("Internal failure: ") + e.what()});
  }
  return errors;
}

void TParseSqlFile::run() {
  int ticked = 0;
  for (const auto& job : jobs_) ticked += job.Ticked ? 1 : 0;
  if (ticked > 100) filesPerStep_ = ticked / 100;
  stepCounter_ = 0;
  Synchronize([this] {
    if (dialog_) dialog_->InitProgress();
  });
  for (const auto& job : jobs_) {
    if (!job.Ticked && !job.Selected) continue;
    if (cancel_) break;
    std::vector<TSQLError> errors = CheckFile(job.Path);
    TSqlFile* entry = job.Entry;
    Synchronize([this, entry, &errors] {
      entry->Errors = std::move(errors);
      list_->SetStatus(*entry, entry->Errors.empty() ? fsValid : fsInvalid);
      emit FileChecked(entry);
    });
    if (ticked > 0 && ticked <= 100) {
      for (int i = 0; i < 100 / ticked; ++i) StepProgress();
    } else if (ticked > 100 && ++stepCounter_ >= filesPerStep_) {
      stepCounter_ = 0;
      StepProgress();
    }
  }
  // The memory kept from file to file is of no use once the run is over: the window may sit idle
  // for hours.
  TArenaBlockPool::Instance().Release();
}

}  // namespace vc::app
