/*
 * Shows one program file in a modal dialog, lets the user change it and writes it back. The
 * document's modified flag ties the parts together: typing sets it, a finished save clears it, the
 * save button is enabled by it and closing asks about it. editProgram blocks in exec until the
 * dialog has closed, and returns no result.
 */
#include "platform/programs/program_editor.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "platform/programs/program_runner.h"
#include "platform/programs/source_view.h"
#include "platform/values/files.h"

namespace qm {
namespace {

class ProgramEditor : public QDialog {
public:
    ProgramEditor(const QString& path, Language language, QWidget* parent)
        : QDialog(parent), path_(path), language_(language), source_(new SourceView(this)), status_(new QLabel) {
        setObjectName(u"programEditor");
        setWindowTitle(said({u"程式編輯 - ", u"Program editor - "}) + QFileInfo(path).fileName());
        resize(940, 660);
        source_->setObjectName(u"source");
        if (QFileInfo::exists(path)) source_->setPlainText(readProgram(path));
        // A path or message with a < in it must not be read as rich text.
        status_->setTextFormat(Qt::PlainText);
        status_->setWordWrap(true);

        QPushButton* saveButton = button(u"save", {u"存檔 (Ctrl+S)", u"Save (Ctrl+S)"}, &ProgramEditor::save);
        saveButton->setShortcut(QKeySequence::Save);
        saveButton->setEnabled(false);
        // setPlainText leaves the document unmodified, so the button starts disabled and follows
        // the flag from here.
        connect(source_, &SourceView::modificationChanged, saveButton, &QWidget::setEnabled);

        auto* bottom = new QHBoxLayout;
        bottom->addWidget(status_, 1);
        bottom->addWidget(saveButton);
        bottom->addWidget(button(u"close", {u"關閉", u"Close"}, &ProgramEditor::reject));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(source_);
        // Gives the label and the buttons, which were made without a parent, to the dialog, which
        // then deletes them.
        layout->addLayout(bottom);
        status_->setText(path);
    }

    /// However the window is closed, typed text is lost only when the user says so.
    void reject() override {
        if (isModified()) {
            const auto answer =
                QMessageBox::question(this, windowTitle(), said({u"是否儲存變更?", u"Save the changes?"}),
                                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            if (answer == QMessageBox::Save) save();
            // Cancel and a failed save both leave the text modified, so the window stays open;
            // after a save that worked the flag is clear and it closes.
            if (answer != QMessageBox::Discard && isModified()) return;
        }
        QDialog::reject();
    }

private:
    QString said(const Text& text) const { return text.in(language_); }
    bool isModified() const { return source_->document()->isModified(); }

    QPushButton* button(QStringView name, const Text& caption, void (ProgramEditor::*action)()) {
        auto* button = new QPushButton(said(caption));
        button->setObjectName(name);
        // In a QDialog a push button is auto-default, so Enter could press it.
        button->setAutoDefault(false);
        button->setMinimumSize(120, 44);
        connect(button, &QPushButton::clicked, this, action);
        return button;
    }

    void save() {
        try {
            replaceFile(path_, source_->toPlainText().toUtf8());
            // Reached only when replaceFile has not thrown; after an Error the flag stays set and
            // reject still asks.
            source_->document()->setModified(false);
            status_->setText(said({u"已存檔: ", u"Saved: "}) + path_);
        } catch (const Error& error) {
            QMessageBox::critical(this, windowTitle(), said(error.text()));
        }
    }

    QString path_;
    Language language_;
    SourceView* source_;
    QLabel* status_;
};

}  // namespace

void editProgram(const QString& path, Language language, QWidget* parent) {
    ProgramEditor(path, language, parent).exec();
}

}  // namespace qm
