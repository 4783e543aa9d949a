#pragma once

// The small windows of the report side: the page-range panel `getppage`, the export options `frmoptions` and the
// page window `getpageno`.

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "framework/screen_base.h"
#include "platform/pages/exports.h"

namespace qm {

/// Asks for all pages or a range. Opened with its window's caption; it answers, also in the caller's
/// `lcPagescope`: "ALL", the range as typed ("1-100"), "NOPRT" on cancel, or nothing when its window is closed.
class getppage : public stdforms {
    Q_OBJECT

public:
    explicit getppage(Context& context);

    Value answer() const override { return answer_; }

private:
    void init(const Values& arguments) override;
    void keyPressEvent(QKeyEvent* event) override;
    void choose(int option);
    void confirm();
    void cancel();
    void answerWith(const QString& scope);

    QButtonGroup options_;
    QRadioButton* all_;
    QRadioButton* range_;
    QLineEdit* text1_;
    QString answer_;
};

/// Hosts `getppage` as the callers do: `lcPagescope` is emptied first and holds the answer afterwards.
QString askPageScope(Context& context, const Text& caption);

/// What one export carries between the toolbar and its options dialog.
struct cusoptions {
    QString cPagescope;  ///< empty for all pages
    ExportKind cTarget = ExportKind::pdf;
    QString cOutputFile = u"output"_s;  ///< empty when the user cancelled
};

/// The export options: the kind (fixed), the file name and the page range.
class frmoptions : public stdforms {
    Q_OBJECT

public:
    frmoptions(Context& context, cusoptions& options, const Text& hint);

    /// Shows the dialog and fills `options` from it.
    static void ask(Context& context, cusoptions& options, const Text& hint);

private:
    void init(const Values& arguments) override;
    void checkKind();
    void confirm();

    cusoptions& options_;
    QComboBox* combo1_;
    QLineEdit* text2_;
    QButtonGroup pages_;
    QRadioButton* all_;
    QRadioButton* range_;
    QLineEdit* text1_;
    QLabel* label4_;
};

/// Asks for the first and last page, preset to 1 and the caller's `nTotpage` (100 without one), into the
/// caller's `lnbegpageno` and `lnendpageno`; a reversed range is said and swapped.
class getpageno : public stdforms {
    Q_OBJECT

public:
    explicit getpageno(Context& context);

private:
    void init(const Values& arguments) override;
    void confirm();

    QLineEdit* first_;
    QLineEdit* last_;
    QLabel* total_;
};

/// A command button that runs the program named after it, NAME_click; one that is missing or fails is said.
class udfbtn : public QPushButton {
    Q_OBJECT

public:
    udfbtn(stdforms& form, QStringView name);

    void run();

private:
    stdforms& form_;
};

void addReportDialogs(Context& context);

}  // namespace qm
