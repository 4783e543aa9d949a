#pragma once

#include "ordering/order/source.h"
#include "ordering/order/switch.h"
#include "platform/programs/members.h"

namespace qm {
class stdforms;
}

namespace qm::ordering {

/// The members of a host's form that several controls use.
namespace members {
inline constexpr QStringView customer = u"fgetkey2.text1";
inline constexpr QStringView lineCount = u"stextbox8";
inline constexpr QStringView quantity = u"stextbox9";
inline constexpr QStringView restaurantQuantity = u"stextbox5";
inline constexpr QStringView discounts = u"stextbox4";
inline constexpr QStringView amount = u"getkey6.text1";
inline constexpr QStringView tax = u"getkey7.text1";
inline constexpr QStringView invoiceKind = u"getkey11.text1";
inline constexpr QStringView total = u"stextbox3";
inline constexpr QStringView lineName = u"stextbox1";
inline constexpr QStringView lineNumber = u"stextbox2";
inline constexpr QStringView lineQuantity = u"stextbox10";
inline constexpr QStringView photo = u"gphoto.image3";
inline constexpr QStringView polePort = u"qmmscom";
inline constexpr QStringView escapePort = u"qmmscom2";
inline constexpr QStringView scalePort = u"qmmscomqty";
inline constexpr QStringView changeLine = u"shape9";  ///< clicked to change the current line's quantity and price
inline constexpr QStringView followUp = u"shape48";   ///< clicked for goods that ask for a follow-up
}  // namespace members

/// The variant of the host product: "000", "001".
inline constexpr Variable<QString> _xSoftverno{u"_xSoftverno"};

/// The decimals of `cQtydec`, `cPridec` and `cAmodec`.
struct Decimals {
    int quantity = 0;
    int price = 0;
    int amount = 0;
};

/// The screen that an ordering control stands on, reached by the names of its members and properties alone: any
/// screen of the framework can be one. Cheap to copy. A member that the screen lacks throws Error, naming it.
class Host {
public:
    /// `form` must outlive the host and its copies.
    explicit Host(stdforms& form);

    Context& context() const { return *context_; }
    Workspace& workspace() const { return context_->workspace(); }
    bool has(const Switch& setting) const { return setting(*context_); }
    Decimals decimals() const;

    /// The tables that the form set's `psqlquery` chooses.
    Source source() const;

    /// The guard around a touch: shows what ends it, and tells whether it got through.
    bool touch(const std::function<void()>& work) const;

    /// `msgbox`.
    Button say(const Text& message) const;

    // ---- The form set's properties. One that it lacks reads as null and is made by writing it.

    Value property(QStringView name) const;
    void setProperty(QStringView name, const Value& value) const;

    // ---- Members, by paths such as "getkey6.text1"

    /// Null when there is no such member of that class.
    template <class T = QObject>
    T* find(QStringView path) const {
        return findMember<T>(*form_, path);
    }

    template <class T = QObject>
    T& member(QStringView path) const {
        if (T* found = find<T>(path)) return *found;
        throwMissing(path);
    }

    /// A box is a member with the property `value`.
    Value box(QStringView path) const;
    void setBox(QStringView path, const Value& value) const;
    void focus(QStringView path) const;

    /// Runs the member's slot `click`.
    void click(QStringView path) const;

    /// Refreshes the member and the controls inside it.
    void refresh(QStringView path) const;

    /// The same for the whole form set.
    void refresh() const;

    /// Starts or stops `timer1`, a QTimer.
    void setTimer(bool running) const;

    // ---- The line grid `xbrowse1`

    void refreshGrid() const;
    void focusGridColumn(int column) const;  ///< counted from 1

    /// Activates the cell under the active one, and raises `pActiverow`.
    void activateNextGridRow() const;

    // ---- Dialogs. The variables that a control shares with one are a struct, which names them in one member:
    //
    //     void variables(auto bind) { bind(u"lnRet_gqty", quantity); bind(u"lnRet_ok", taken); }

    /// Opens a host's form modally while the variables exist, takes their values back, and gives the form's answer.
    template <class Shared>
    Value ask(QStringView form, Shared& shared, const Values& arguments = {}) const {
        Variables::Frame frame(context_->variables());
        shared.variables([&](QStringView name, const auto& member) { frame.declare(name, toValue(member)); });
        Value answer = context_->openForm(form, arguments);
        load(shared);
        return answer;
    }

    /// For the controls inside such a dialog: reads the variables of whoever opened it.
    template <class Shared>
    void load(Shared& shared) const {
        shared.variables(
            [&]<class T>(QStringView name, T& member) { member = valueAs<T>(context_->variables().get(name)); });
    }

    /// Writes them.
    template <class Shared>
    void store(Shared& shared) const {
        shared.variables(
            [&](QStringView name, const auto& member) { context_->variables().set(name, toValue(member)); });
    }

private:
    [[noreturn]] static void throwMissing(QStringView path);

    Context* context_;
    QObject* form_;
};

}  // namespace qm::ordering
