// The editor's font dialog: fixed-pitch families first (a SQL text is read in columns), then the
// others; size, bold and italic; a sample line.
#pragma once

#include <QDialog>
#include <QFont>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace vc::app {

class TFontDialog : public QDialog {
  Q_OBJECT
 public:
  // Opens on the font the editor shows (the family actually used when the asked one is missing).
  explicit TFontDialog(const QFont& current, QWidget* parent = nullptr);
  QFont SelectedFont() const;

  // Every installed family: the fixed-pitch ones first, each group in alphabetical order.
  static QStringList FamiliesFixedPitchFirst(int* fixedCount = nullptr);

  QListWidget* Families;
  QSpinBox* Size;
  QCheckBox* Bold;
  QCheckBox* Italic;
  QLineEdit* Sample;

 private:
  void UpdateSample();
};

}  // namespace vc::app
