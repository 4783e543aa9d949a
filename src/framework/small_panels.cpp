/*
 * Builds two composite widgets for a screen: a slider that copies its position one way into a
 * number field, and a button that turns four text properties into a mail and leaves the outcome in
 * the screen's `pkeyvalue`.
 */
#include "framework/small_panels.h"

#include "framework/screen_base.h"
#include "platform/desktop/mail.h"

namespace qm {

getslider::getslider(stdforms& form, QStringView name)
    : QWidget(&form),
      olecontrol1(new QSlider(Qt::Horizontal)),
      getkey1(new getkey(form, u"Getkey1", {u"目前刻度", u"Position"})) {
    setObjectName(name.toString());
    olecontrol1->setObjectName(u"Olecontrol1"_s);
    olecontrol1->setRange(0, 100);
    // Setting a number turns the box from its initial text type into a numeric one, which aligns
    // right and parses what is typed.
    getkey1->setValue(0);
    getkey1->text1->setColumns(5);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(margin);
    row->addWidget(olecontrol1, 1);
    row->addWidget(getkey1);
    form.on(olecontrol1, &QSlider::valueChanged, [this, &form] {
        // Outside editing the slider still moves, but the field keeps its value.
        if (form.isEditing()) getkey1->setValue(olecontrol1->value());
    });
}

msmail::msmail(stdforms& form, QStringView name) : QWidget(&form), form_(form) {
    setObjectName(name.toString());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->addWidget(form.acceptButton({u"SCMDBTN1", u"envelope", {u"傳郵件", u"Mail"}}, [this] { send(); }));
}

void msmail::send() {
    Context& context = form_.context();
    desktop::Mail mail{.to = trim(pmailaddr), .subject = trim(pmaisub), .body = pmailtext};
    if (!isBlank(pmailattach)) mail.attachments << context.paths().resolve(trim(pmailattach));
    try {
        desktop::composeMail(mail);
    } catch (const Error& error) {
        // The result is set before the message opens, as on the success path.
        form_.pkeyvalue = false;
        return notify(context, MessageBox::Icon::exclamation, error.text());
    }
    form_.pkeyvalue = true;
    notify(context, MessageBox::Icon::none, {u"傳送完成!", u"The transfer is complete!"});
}

}  // namespace qm
