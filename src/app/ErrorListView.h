// lvsqlerror: the syntax errors of the selected file.
#pragma once

#include <QTreeWidget>

#include "app/SqlFile.h"

namespace vc::app {

class TErrorListView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TErrorListView(QWidget* parent = nullptr);
  // The error an item shows, or null.
  const TSQLError* ErrorOf(QTreeWidgetItem* item) const;
};

// Rebuilds the list from the entry's errors ("Line,Column", token, message).
void FillErrorList(TErrorListView& list, const TSqlFile& entry);

}  // namespace vc::app
