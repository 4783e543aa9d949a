#pragma once

#include "framework/panels.h"

namespace qm {

/// A panel of three tools: the calculator, the help on a topic, and a calendar to look at.
class fhelp : public Card {
    Q_OBJECT
    Q_PROPERTY(QString ptopic MEMBER ptopic)

public:
    fhelp(stdforms& form, QStringView name);

    QString ptopic;  ///< the topic of the help table that the help button shows; blank for none

private:
    void showHelp();
    void showCalendar();

    stdforms& form_;
};

}  // namespace qm
