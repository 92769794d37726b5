#include "app/AboutBox.h"

#include <QLabel>
#include <QPushButton>

namespace vc::app {

TFrmAbout::TFrmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmAbout");
  setWindowTitle(tr("About"));
  setFixedSize(344, 215);
  Label1 = new QLabel(this);
  Label1->setGeometry(32, 16, 300, 28);
  QFont title("Serif");
  title.setPixelSize(16);
  title.setBold(true);
  title.setItalic(true);
  Label1->setFont(title);
  Label1->setStyleSheet("color: navy");
  lbversion = new QLabel(this);
  lbversion->setGeometry(40, 48, 290, 18);
  lbnotice = new QLabel(this);
  lbnotice->setGeometry(40, 72, 290, 18);
  lbweb = new QLabel(this);
  lbweb->setGeometry(40, 96, 290, 18);
  lbemail = new QLabel(this);
  lbemail->setGeometry(40, 120, 290, 18);
  Btok = new QPushButton(tr("OK"), this);
  Btok->setGeometry(240, 152, 75, 25);
  connect(Btok, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrmAbout::showEvent(QShowEvent* e) {
  setWindowTitle("Vantorel Checker for Oracle");
  Label1->setText("Vantorel Checker for Oracle");
  lbversion->setText("Version1.2.0(Build 038)");
  lbnotice->setText(tr("Copyright (C) Divevudoda. All rights reserved."));
  lbweb->setText("https://www.divevudoda.example/");
  lbemail->setText("support@divevudoda.example");
  Btok->setFocus();
  QDialog::showEvent(e);
}

}  // namespace vc::app
