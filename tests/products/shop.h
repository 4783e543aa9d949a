#pragma once

#include "core/init.h"
#include "core/marks.h"
#include "framework/cursor_grid.h"
#include "products/database.h"
#include "products/products.h"
#include "support/screen_driver.h"
#include "support/workstation.h"

namespace qm {

/// A workstation with the database and the product screens.
class ShopTest : public WorkstationTest {
protected:
    ShopTest();

    /// Stores rows as another workstation would.
    void store(const QString& table, const Rows& rows);

    /// A001 池上香米, A002 Apple juice, B001 黑豆蔭油.
    void storeProducts();

    /// The fields of every stored row, joined by '|', in the order of the first.
    QStringList stored(const QString& table, const QStringList& fields);

    /// Lets the on-screen keyboard answer `text`.
    void keyboardTypes(const QString& text);

    Workspace elsewhere{context.environment()};
};

/// The texts in a column of the window's grid.
QStringList listed(QWidget& window, int column = 0);

void clickRow(QWidget& window, int line, int column = 0);

/// Clicks the member, which opens a window, and works that with `script`.
void clickInto(QWidget& window, QStringView path, const std::function<void(QWidget&)>& script);

}  // namespace qm
