#pragma once

// The global variables that C++ code uses: context.get(_xTitle), context.set(_xBackmk, 1).

#include <array>

#include "platform/programs/variables.h"

namespace qm {

// The company
inline constexpr Variable<QString> _xTitle{u"_xTitle"};  ///< its name
inline constexpr Variable<QString> _xAddress{u"_xAddress"};
inline constexpr Variable<QString> _xTel{u"_xTel"};
inline constexpr Variable<QString> _xFax{u"_xFax"};
inline constexpr Variable<QString> _xMail{u"_xMail"};
inline constexpr Variable<QString> _xIp{u"_xIp"};          ///< its web site
inline constexpr Variable<QString> _xEtitle{u"_xEtitle"};  ///< its English name
inline constexpr Variable<QString> _xEaddress1{u"_xEaddress1"};
inline constexpr Variable<QString> _xEaddress2{u"_xEaddress2"};

// The installation
inline constexpr Variable<QString> _xProgram{u"_xProgram"};    ///< its id, from the third character on
inline constexpr Variable<QString> _xVerno{u"_xVerno"};        ///< the program's version
inline constexpr Variable<QString> _xOldVerno{u"_xOldVerno"};  ///< the version at the last maintenance
inline constexpr Variable<QString> _xTemppath{u"_xTemppath"};  ///< the temporary folder, ending in a backslash
inline constexpr Variable<QString> _xsyspath{u"_xsyspath"};    ///< the data folders of the search path
inline constexpr Variable<QString> _xBkdisk{u"_xBkdisk"};      ///< the backup drive
inline constexpr Variable<QString> _xBkdir{u"_xBkdir"};        ///< the backup folder on it

// The database server
inline constexpr Variable<QString> _xPrgver{u"_xPrgver"};          ///< the back end: "DBF" or "SQL"
inline constexpr Variable<int> _xConnectionid{u"_xConnectionid"};  ///< the handle of the connection
inline constexpr Variable<QString> _xNowuser{u"_xNowuser"};
inline constexpr Variable<QString> _xnowpwd{u"_xnowpwd"};
inline constexpr Variable<QString> _xLog_Head{u"_xLog_Head"};  ///< the suffix of the change log's table
inline constexpr Variable<int> _xCpymk{u"_xCpymk"};            ///< 1: key queries keep to the company `_xStitleno`
inline constexpr Variable<QString> _xStitleno{u"_xStitleno"};
inline constexpr Variable<int> _xDtgmark{u"_xDtgmark"};  ///< 1: local key queries keep to the groups in `_xDtglist`
inline constexpr Variable<QString> _xDtglist{u"_xDtglist"};

// This run
inline constexpr Variable<QDate> _xToday{u"_xToday"};          ///< the working date
inline constexpr Variable<QString> _xSysrunid{u"_xSysrunid"};  ///< a name that only this run has
inline constexpr Variable<QString> _xPrinter{
    u"_xPrinter"};                                       ///< the sheet printer chosen for this run; blank: the default
inline constexpr Variable<QString> _xAlias{u"_xAlias"};  ///< the bare name that `tempfile` made last
inline constexpr Variable<int> _xPassok{u"_xPassok"};    ///< 0 not logged in, 1 administrator, 2 ordinary user
inline constexpr Variable<int> _xBackmk{u"_xBackmk"};    ///< 1: make the backup on leaving
inline constexpr Variable<bool> lReadok{u"lReadok"};     ///< cleared by every way out of the main menu
inline constexpr Variable<Values> _xUr{u"_xUr"};         ///< the rights strings by menu column, then row
inline constexpr Variable<Values> _xUrt{u"_xUrt"};       ///< rows with a function number (2nd) and its rights (4th)

// The screens
inline constexpr Variable<int> _xformrgb{u"_xformrgb"};          ///< their colour: red + 256 * green + 65536 * blue
inline constexpr Variable<QString> _xTouchmode{u"_xTouchmode"};  ///< "!": a refused code clears its field
inline constexpr Variable<int> helpWidth{u"_Helpwidth"};         ///< the display's width class: 1024, 1288 or 1366

/// Where a screen with `pxytype` 1 to 4 opens.
struct WindowAnchor {
    Variable<Decimal> top;
    Variable<Decimal> left;
};
inline constexpr std::array<WindowAnchor, 4> windowAnchors{{
    {{u"_xTop1"}, {u"_xLeft1"}},
    {{u"_xTop2"}, {u"_xLeft2"}},
    {{u"_xTop3"}, {u"_xLeft3"}},
    {{u"_xTop4"}, {u"_xLeft4"}},
}};

// The decimals (one digit) and the input masks of quantities, unit prices and amounts
inline constexpr Variable<QString> cQtydec{u"cQtydec"};
inline constexpr Variable<QString> cPridec{u"cPridec"};
inline constexpr Variable<QString> cAmodec{u"cAmodec"};
inline constexpr Variable<QString> cQtypic{u"cQtypic"};
inline constexpr Variable<QString> cPripic{u"cPripic"};
inline constexpr Variable<QString> cAmopic{u"cAmopic"};

}  // namespace qm
