#pragma once

// The slider panel and the mail button.

#include <QSlider>

#include "framework/buttons.h"
#include "framework/text_fields.h"

namespace qm {

/// A slider that writes its position into a field while the screen is editing.
class getslider : public QWidget {
    Q_OBJECT

public:
    getslider(stdforms& form, QStringView name);

    QSlider* const olecontrol1;
    getkey* const getkey1;
};

/// A button that opens a mail, made of its four properties, in the user's mail program.
/// The screen's `pkeyvalue` tells afterwards whether that worked.
class msmail : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString pmailaddr MEMBER pmailaddr)
    Q_PROPERTY(QString pmaisub MEMBER pmaisub)
    Q_PROPERTY(QString pmailtext MEMBER pmailtext)
    Q_PROPERTY(QString pmailattach MEMBER pmailattach)

public:
    msmail(stdforms& form, QStringView name);

    QString pmailaddr;  ///< the recipient
    QString pmaisub;    ///< the subject
    QString pmailtext;
    QString pmailattach;  ///< the path of a file; may be empty

private:
    void send();

    stdforms& form_;
};

}  // namespace qm
