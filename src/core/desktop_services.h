#pragma once

// The library's small contacts with the desktop and the network.

#include "core/context.h"

namespace qm {

/// Start-up's step for the code-page conversions: throws when this system lacks what they need.
void decl_winapi();

/// Loads, and so activates, the English and then the Taiwanese keyboard layout.
void decl_activekb();

// Keyboard layouts by their Windows numbers.
inline constexpr int englishLayout = 0x04090409;
inline constexpr int phoneticLayout = 0x04040404;

/// False when the desktop has no input method to switch.
bool ActivateKeyboardLayout(int layout);

/// Opens a document or an address, or starts a program; "tabtip.exe" and "calc.exe" mean this desktop's touch keyboard
/// and calculator. Gives more than 32 when that worked. The window and the show command have no effect.
int ShellExecute(Context& context, int window, const QString& operation, const QString& file, const QString& parameters,
                 const QString& folder, int show);

/// Whether the application runs in a remote desktop.
bool ISTS();

/// Such as "WIN7 (64-bit)"; "(Unknown)" is the name of every system that is not one of the older Windows.
QString getOS();

/// Writes ("WRITE"), deletes ("DEL") or reads a registry value. Gives "WRITE_OK", "DEL_OK", the value, or "Error_Reg!".
QString SysReg(const QString& kind, const QString& path, const std::optional<QString>& value = {});

/// Puts a shortcut on the user's desktop, in place of any of that name.
void genlnk(Context& context, const QString& name, const QString& target, const QString& icon, const QString& folder);

/// This computer's IPv4 address, or "!!!!".
QString GetLoIp();

/// The IPv4 address of the host, or of this computer. A failure is shown and given, beginning with "0.0.0.0, ".
QString GetHostIP(Context& context, const std::optional<QString>& host = {});

/// Shows the edit menu at the mouse; its entries work on the control that has the focus.
void tool_menu_model(Context& context);

/// The opening step of the lookup form that calls it: takes the key and the position, and requeries `ctm_sv`.
void Showinit(Context& context, const Value& key, Decimal top, Decimal left);

void addDesktopServices(Context& context);

}  // namespace qm
