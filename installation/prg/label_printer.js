// 標籤印表機的設定。The label printer, for each printer kind of the settings.
//
// language: "driver" (the system's driver), "tspl" (TSC), "ezpl" (Godex) or "ppla" (Argox)
// dpi:      the print head's resolution; most are 203 or 300
// Also, for all but "driver": gap (mm; 0 for continuous stock), blackmark, darkness, speed (inches a second).
return [
    { language: "driver", dpi: 600 },       // 0 條碼字型
    { language: "tspl", dpi: 203, gap: 2 }, // 1 TSC(TTP)
    { language: "driver", dpi: 300 },       // 2 Brother QL500
    { language: "driver", dpi: 203 },       // 3 自訂
    { language: "driver", dpi: 203 },       // 4 Wincode(C342)
][nSertype];
