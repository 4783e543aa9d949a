#pragma once

#include <QWidget>

#include <functional>

#include "platform/layouts/layout.h"
#include "platform/values/text.h"

class QFormLayout;

namespace qm {

/// The boxes in which the designer edits the selected item or, without one, the paper and the bands.
class PropertySheet : public QWidget {
    Q_OBJECT

public:
    /// `fieldNames` are offered wherever an expression is asked for.
    PropertySheet(Layout& layout, QStringList fieldNames, Language language);

    /// `item` may be null; it must live until the next call.
    void edit(LayoutItem* item);

    /// Lets a picture's file be chosen: `choose` gives its path as a layout writes it, or nothing.
    void setPictureChooser(std::function<QString()> choose) { choosePicture_ = std::move(choose); }

Q_SIGNALS:
    void edited();

private:
    using Choices = std::vector<std::pair<Text, int>>;

    void addItemRows(LayoutItem& item);
    void addTextRows(LayoutItem& item);
    void addPaperRows();

    // Each adds one row, whose editor has the object name `name`.
    void addRow(QStringView name, const Text& caption, QWidget* editor);
    void addNumber(QStringView name, const Text& caption, double value, double least, std::function<void(double)> set);
    void addLength(QStringView name, const Text& caption, Length& length, Length least = {});
    void addText(QStringView name, const Text& caption, QString& text, const QStringList& offers = {});
    void addFlag(QStringView name, const Text& caption, bool& flag);
    void addChoice(QStringView name, const Text& caption, const Choices& choices, int value,
                   std::function<void(int)> set);

    Layout& layout_;
    QStringList fieldNames_;
    Language language_;
    QFormLayout* rows_;
    std::function<QString()> choosePicture_;
};

}  // namespace qm
