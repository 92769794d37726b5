// TFrmAbout: the about box.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vc::app {

class TFrmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmAbout(QWidget* parent = nullptr);
  QLabel* Label1;
  QLabel* lbversion;
  QLabel* lbnotice;
  QLabel* lbweb;
  QLabel* lbemail;
  QPushButton* Btok;

 protected:
  void showEvent(QShowEvent* e) override;
};

}  // namespace vc::app
