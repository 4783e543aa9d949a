#pragma once

#include "framework/text_fields.h"

namespace qm {

/// The reasons for which a code is refused.
inline const Text codeAlreadyThere{u"此編號已存在檔內", u"This number already exists within the file"};
inline const Text codeNotThere{u"此資料不在檔內", u"Numbers are not file"};

/// Where a code field looks its codes up.
struct CodeLookup {
    /// lookUpIn(u"goods", u"goodn", u"goodno", u"seekgood")
    void lookUpIn(QStringView table, QStringView order, QStringView key, QStringView form);

    QString pshowform = u"seekctm"_s;  ///< the lookup form that a double-click or F2 opens
    QString pshowselect = u"ctm"_s;    ///< the table
    QString pshoworder = u"ctmn"_s;    ///< its tag
    QString pshowkey = u"ctmno"_s;     ///< its key field
    int pshowrow = 5;                  ///< handed to the lookup form, like `pshowcol`
    int pshowcol = 20;
    bool pexitcond = false;  ///< a code that is not in the table is accepted
    bool pmainkey = false;   ///< the key of the screen's own record: entered only while adding, and must be new
    bool psqlview = false;   ///< the table is the server's
};

/// A box whose value must be a key of a table. F2 does what a double-click does (`onDoubleClick`).
class CodeBox : public TextBox {
    Q_OBJECT

public:
    /// Opens the lookup form and takes its answer.
    void openLookup();

    bool takesInput() const override;

protected:
    CodeBox(stdforms& form, QStringView name);

    virtual const CodeLookup& lookup() const = 0;

    /// Whether the local check moves the table through its tag instead of asking a query.
    virtual bool seeksInOrder() const = 0;

    /// Follows the condition of the server's check.
    virtual QString furtherCondition() const { return {}; }

    virtual void noteFound() {}

    bool checksUnchanged(Occasion occasion) const override;
    std::optional<Text> check(const Value& value) override;
    EntryFormat format() const override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isNewMainKey() const;
    bool isInTable(const Value& code);
    std::optional<Text> lookUp(const Value& code);
};

/// The labelled code field.
class fgetkey : public LabelledField, public CodeLookup {
    Q_OBJECT
    Q_PROPERTY(QString pshowform MEMBER pshowform)
    Q_PROPERTY(QString pshowselect MEMBER pshowselect)
    Q_PROPERTY(QString pshoworder MEMBER pshoworder)
    Q_PROPERTY(QString pshowkey MEMBER pshowkey)
    Q_PROPERTY(bool pexitcond MEMBER pexitcond)
    Q_PROPERTY(int pshowrow MEMBER pshowrow)
    Q_PROPERTY(int pshowcol MEMBER pshowcol)
    Q_PROPERTY(bool pmainkey MEMBER pmainkey)
    Q_PROPERTY(bool psqlview MEMBER psqlview)
    Q_PROPERTY(QString psqlwhere MEMBER psqlwhere)
    Q_PROPERTY(bool pquickseek MEMBER pquickseek)

public:
    fgetkey(stdforms& form, QStringView name, const Text& caption = slabel::defaultCaption);

    QString psqlwhere;        ///< a further condition of the server's check, beginning with "and"
    bool pquickseek = false;  ///< the local check seeks in `pshoworder`
};

/// The bare code field.
class bgetkey : public CodeBox, public CodeLookup {
    Q_OBJECT
    Q_PROPERTY(QString pshowform MEMBER pshowform)
    Q_PROPERTY(QString pshowselect MEMBER pshowselect)
    Q_PROPERTY(QString pshoworder MEMBER pshoworder)
    Q_PROPERTY(QString pshowkey MEMBER pshowkey)
    Q_PROPERTY(bool pexitcond MEMBER pexitcond)
    Q_PROPERTY(int pshowrow MEMBER pshowrow)
    Q_PROPERTY(int pshowcol MEMBER pshowcol)
    Q_PROPERTY(bool pmainkey MEMBER pmainkey)
    Q_PROPERTY(bool psqlview MEMBER psqlview)
    Q_PROPERTY(int pdispvalue MEMBER pdispvalue)

public:
    bgetkey(stdforms& form, QStringView name);

    void initialize() override;

    int pdispvalue = 0;  ///< the box starts with the table's lowest (1) or highest (2) key

private:
    const CodeLookup& lookup() const override { return *this; }
    bool seeksInOrder() const override;
    void noteFound() override;
    Value endKey();
};

/// Two boxes, from and to. A right-click on a caption or on the second box copies the first into the second.
class RangePicker : public QWidget {
    Q_OBJECT

public:
    /// Puts a picker button after one of the two boxes.
    void addBeside(const TextBox* box, QWidget* widget);

    slabel* const slabel1;
    slabel* const slabel2;

protected:
    RangePicker(stdforms& form, QStringView name, const Text& caption);
    void place(TextBox* from, TextBox* to);
};

/// A range of codes.
class pchoice_w : public RangePicker {
    Q_OBJECT

public:
    pchoice_w(stdforms& form, QStringView name, const Text& caption = {u"查詢代號 從", u"Code from"});

    /// Sets the lookup of both boxes, and lets them start with the table's lowest and highest key.
    void span(QStringView table, QStringView order, QStringView key, QStringView form);

    bgetkey* const xbeginno;
    bgetkey* const xendno;
};

/// A range of any values, usually dates.
class pchoice_x : public RangePicker, public Control {
    Q_OBJECT

public:
    pchoice_x(stdforms& form, QStringView name, const Text& caption = {u"查詢範圍 從", u"Range from"});

    void initialize() override;

    stextbox* const xbeginno;
    stextbox* const xendno;
};

}  // namespace qm
