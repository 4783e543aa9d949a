#pragma once

// The service console `qmtool`, which the marker file `sysinit.exe` opens in place of the application: single
// characters of the mark strings, text variables by name, typed commands, the temporary folder, a test connection to
// SQL Server and the page-range question. Every change is saved into the settings file at once.

#include <QStackedWidget>

#include "framework/screen_base.h"

namespace qm {

class slabel;
class stextbox;

// ---- The rules

/// The mark string of the options 1 to 9 and A.
std::optional<MarkString> consoleMarkString(QChar key);

/// Puts `character` at `position` (1 to 400) of the string, and saves the settings.
void setMarkCharacter(Context& context, MarkString string, int position, QChar character);

/// Whether a global of that name holds text, or has been declared and holds nothing yet.
bool isTextVariable(const Context& context, const QString& name);

/// Gives the text variable the trimmed `value`, whatever its length, and saves the settings.
/// Throws Error when no variable has that name, or it holds something else than text.
void setTextVariable(Context& context, const QString& name, const QString& value);

/// Makes the trimmed path, ending in '\', the temporary folder `_xTemppath`, and saves the settings.
void setTemporaryFolder(Context& context, const QString& path);

/// The ODBC connection text of the connection test; each value is given so that no character in it ends it.
QString sqlServerConnectionText(const QString& server, const QString& database, const QString& user,
                                const QString& password);

/// Connects, keeping the connection's handle, or -1, in `_xConnectionid`. Saves nothing.
bool testConnection(Context& context, const QString& connectionText);

/// Sets position 78 of `_xSysmark`, so that printing asks for the pages first, and saves the settings.
void askForPagesFirst(Context& context);

/// The database that the connection test offers.
inline const QString defaultConsoleDatabase = u"QMBRISK"_s;

// ---- The screen

/// The console. The choice box takes the option's key, as the buttons beside the options do; each option then asks
/// for its values in the boxes on the right, one after the other, Enter moving on.
class ServiceConsole : public stdforms {
    Q_OBJECT

public:
    explicit ServiceConsole(Context& context);

    /// Draws the menu again, in the language of the settings as they are now.
    void drawMenu();

protected:
    void initForm() override {}

private:
    QWidget* makeMenu();
    QWidget* makePages();
    QWidget* makePage(std::initializer_list<std::pair<slabel*, stextbox*>> rows);

    void choose(const QString& typed);
    void showPage(QWidget* page, stextbox* first);
    void backToMenu(const QString& choice);
    void tell(const Text& message, bool alwaysChinese = false);

    void takePosition();
    void setCharacter();
    void takeName();
    void setVariable();
    void runCommand();
    void setFolder();
    void connect();

    std::vector<QAbstractButton*> options_;
    slabel* prompt_;
    stextbox* choice_;
    slabel* clock_;
    QStackedWidget* pages_;
    QWidget* empty_;

    QWidget* markPage_;
    slabel* positionLabel_;
    stextbox* position_;
    slabel* characterLabel_;
    stextbox* character_;
    std::optional<MarkString> string_;

    QWidget* variablePage_;
    slabel* nameLabel_;
    stextbox* name_;
    slabel* valueLabel_;
    stextbox* value_;

    QWidget* commandPage_;
    slabel* commandLabel_;
    stextbox* command_;

    QWidget* folderPage_;
    slabel* folderLabel_;
    stextbox* folder_;

    QWidget* serverPage_;
    stextbox* server_;
    stextbox* database_;
    stextbox* user_;
    stextbox* password_;
};

/// Runs the console until the user leaves it.
void qmtool(Context& context);

/// Lets start-up and programs open the console as `qmtool`.
void addServiceConsole(Context& context);

}  // namespace qm
