#include "app/FindReplaceDialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vc::app {

TFindDialog::TFindDialog(bool withReplace, QWidget* parent) : QDialog(parent) {
  setObjectName(withReplace ? "ReplaceDialog1" : "FindDialog1");
  setWindowTitle(withReplace ? tr("Replace") : tr("Find"));
  setModal(false);
  auto* form = new QFormLayout;
  FindEdit = new QLineEdit(this);
  form->addRow(tr("Fi&nd what:"), FindEdit);
  if (withReplace) {
    ReplaceEdit = new QLineEdit(this);
    form->addRow(tr("Re&place with:"), ReplaceEdit);
  }
  DownBox = new QCheckBox(tr("&Down"), this);
  DownBox->setChecked(true);
  MatchCaseBox = new QCheckBox(tr("Match &case"), this);
  WholeWordBox = new QCheckBox(tr("Match &whole word only"), this);
  auto* buttons = new QHBoxLayout;
  auto* findNext = new QPushButton(tr("&Find Next"), this);
  findNext->setDefault(true);
  buttons->addWidget(findNext);
  connect(findNext, &QPushButton::clicked, this, &TFindDialog::Find);
  if (withReplace) {
    auto* replace = new QPushButton(tr("&Replace"), this);
    auto* all = new QPushButton(tr("Replace &All"), this);
    buttons->addWidget(replace);
    buttons->addWidget(all);
    connect(replace, &QPushButton::clicked, this, [this] {
      replaceAll_ = false;
      emit Replace();
    });
    connect(all, &QPushButton::clicked, this, [this] {
      replaceAll_ = true;
      emit Replace();
    });
  }
  auto* close = new QPushButton(tr("Close"), this);
  buttons->addWidget(close);
  connect(close, &QPushButton::clicked, this, &QDialog::hide);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  if (!withReplace) layout->addWidget(DownBox);
  else DownBox->hide();
  layout->addWidget(MatchCaseBox);
  layout->addWidget(WholeWordBox);
  layout->addLayout(buttons);
}

QString TFindDialog::FindText() const { return FindEdit->text(); }
QString TFindDialog::ReplaceText() const { return ReplaceEdit ? ReplaceEdit->text() : QString(); }
bool TFindDialog::Down() const { return DownBox->isChecked(); }
bool TFindDialog::MatchCase() const { return MatchCaseBox->isChecked(); }
bool TFindDialog::WholeWord() const { return WholeWordBox->isChecked(); }

}  // namespace vc::app
