#pragma once

#include <QPlainTextEdit>

#include "framework/picks.h"
#include "framework/simple_controls.h"
#include "framework/text_box.h"

namespace qm {

/// The plain one-line text box. A double-click picks a phrase or a date where that is switched on.
class stextbox : public TextBox, public PickSettings {
    Q_OBJECT
    Q_PROPERTY(bool penablephrase MEMBER penablephrase)
    Q_PROPERTY(QString pshowform MEMBER pshowform)
    Q_PROPERTY(QString plookform MEMBER plookform)
    Q_PROPERTY(int pshowrow MEMBER pshowrow)
    Q_PROPERTY(int pshowcol MEMBER pshowcol)
    Q_PROPERTY(bool psqlquery MEMBER psqlquery)
    Q_PROPERTY(QString pphrasetable MEMBER pphrasetable)
    Q_PROPERTY(bool pimemode7 MEMBER pimemode7)
    Q_PROPERTY(bool penablecalendar MEMBER penablecalendar)
    Q_PROPERTY(QString pcalenform MEMBER pcalenform)
    Q_PROPERTY(QString pselectcap MEMBER pselectcap)
    Q_PROPERTY(int pdispvalue MEMBER pdispvalue)
    Q_PROPERTY(QString pdispkey MEMBER pdispkey)
    Q_PROPERTY(QString pdispselect MEMBER pdispselect)

public:
    stextbox(stdforms& form, QStringView name);

    QString pselectcap = u"共用片語"_s;  ///< the phrase group

    // In a `pchoice_x`, the box starts with the lowest (1) or highest (2) `pdispkey` of the table `pdispselect`.
    int pdispvalue = 0;
    QString pdispkey = u"datadate"_s;
    QString pdispselect = u"outp"_s;

private:
    void pick();
};

/// A caption `label1` and a box `text1`. FieldGrid lines the captions of several up.
class LabelledField : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qm::Value value READ value WRITE setValue)

public:
    Value value() const { return text1->value(); }
    void setValue(const Value& value) { text1->setValue(value); }
    void bind(Cursor& cursor, QStringView field) { text1->bind(cursor, field); }

    /// Puts a picker button or a hint after the box.
    void addBeside(QWidget* widget);

    slabel* const label1;
    TextBox* const text1;

protected:
    LabelledField(stdforms& form, QStringView name, const Text& caption, TextBox* box);
};

/// The labelled text field. Its caption is also the name of its phrase group.
class getkey : public LabelledField, public PickSettings {
    Q_OBJECT
    Q_PROPERTY(bool penablephrase MEMBER penablephrase)
    Q_PROPERTY(QString pshowform MEMBER pshowform)
    Q_PROPERTY(QString plookform MEMBER plookform)
    Q_PROPERTY(int pshowrow MEMBER pshowrow)
    Q_PROPERTY(int pshowcol MEMBER pshowcol)
    Q_PROPERTY(bool psqlquery MEMBER psqlquery)
    Q_PROPERTY(QString pphrasetable MEMBER pphrasetable)
    Q_PROPERTY(bool pimemode7 MEMBER pimemode7)
    Q_PROPERTY(bool penablecalendar MEMBER penablecalendar)
    Q_PROPERTY(QString pcalenform MEMBER pcalenform)
    Q_PROPERTY(bool penablephoto MEMBER penablephoto)
    Q_PROPERTY(bool penableexcel MEMBER penableexcel)
    Q_PROPERTY(QString pphotoform MEMBER pphotoform)
    Q_PROPERTY(int pphotostype MEMBER pphotostype)
    Q_PROPERTY(QString prefdata MEMBER prefdata)

public:
    getkey(stdforms& form, QStringView name, const Text& caption = slabel::defaultCaption);

    bool penablephoto = false;  ///< a double-click picks the path of a photo
    bool penableexcel = false;  ///< a double-click opens a workbook and keeps its path
    QString pphotoform = u"showphoto"_s;
    int pphotostype = 1;
    QString prefdata = u"NOT_USE"_s;  ///< an expression whose value narrows the server's phrases

private:
    void pick();
    QString pathOrChosenFile();
    void pickPhoto();
    void pickWorkbook();

    Text caption_;
};

/// The box for a remark of several lines. Enter starts a new line and Tab leaves it.
class textget : public QPlainTextEdit, public InputControl, public PickSettings {
    Q_OBJECT
    Q_PROPERTY(qm::Value value READ value WRITE setValue)
    Q_PROPERTY(QString text READ toPlainText WRITE setPlainText)
    Q_PROPERTY(bool penablephrase MEMBER penablephrase)
    Q_PROPERTY(QString pshowform MEMBER pshowform)
    Q_PROPERTY(QString plookform MEMBER plookform)
    Q_PROPERTY(int pshowrow MEMBER pshowrow)
    Q_PROPERTY(int pshowcol MEMBER pshowcol)
    Q_PROPERTY(bool psqlquery MEMBER psqlquery)
    Q_PROPERTY(QString pphrasetable MEMBER pphrasetable)
    Q_PROPERTY(bool pimemode7 MEMBER pimemode7)
    Q_PROPERTY(QString pphrasefilter MEMBER pphrasefilter)

public:
    textget(stdforms& form, QStringView name);

    /// Lines end in CR LF, as memo fields keep them.
    Value value() const override;
    bool commit() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QString pphrasefilter = u"備註片語"_s;  ///< the phrase group
    bool offersKeyboard = false;            ///< names itself in `pobjname` when it gets the focus

protected:
    void display(const Value& value) override;
    void setOpen(bool open) override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString shown_;
};

}  // namespace qm
