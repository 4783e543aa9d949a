#pragma once

#include "framework/text_box.h"

namespace qm {

/// What a column of a grid shows: {u"listprice"_s, {u"標準售價", u"Price"}, 12, mask}.
struct ColumnFace {
    QString field;
    Text caption;
    int width = 0;                 ///< the least, in digits; 0 goes by the field. Spare room is shared in proportion.
    QString mask = {};             ///< a picture (see picture.h)
    Qt::Alignment alignment = {};  ///< by default numbers stand at the right and all else at the left
    bool hidden = false;
};

/// The member `Header1` of a column.
class GridHeader : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString caption MEMBER caption NOTIFY changed)

public:
    GridHeader(QString text, QObject* column);

    QString caption;

Q_SIGNALS:
    void changed();
};

/// The member `Column1`, `Column2` ... of a grid. As a widget it is the active cell while that can be typed in.
class GridColumn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool readOnly MEMBER readOnly)

public:
    /// `cursor` may be null or lack the field; the column is then empty.
    GridColumn(stdforms& form, int number, ColumnFace face, Cursor* cursor, QWidget* parent);

    bool isListed() const { return !face_.hidden; }
    bool isEditable() const { return field_ && !readOnly; }

    /// The field's value in the cursor's row, a character field filled to its width.
    Value storedValue(const Cursor* cursor) const;

    QString textOf(const Value& value) const;
    Qt::Alignment alignment() const;
    int leastDigits() const;

    GridHeader* const header1;
    TextBox* const text1;
    bool readOnly = false;

private:
    ColumnFace face_;
    std::optional<Field> field_;
};

}  // namespace qm
