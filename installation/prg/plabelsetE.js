// TSC 自訂5, 50x40mm, 請依需要修改。Custom format 5, to be adapted: user fields and a QR code.
const { printRange } = include("label_job");
const { heading, lines } = include("label_parts");

// A box is [left, top, width, height] in mm.
printRange({ width: 50, height: 40 }, product => {
    heading(product.name, [1.5, 1, 47, 5.5], 11);
    lines(product.userFields, [1.5, 7.2, 29.5, 31.5], 8);
    drawbarcode(product.barcode.data, [31.5, 8, 18, 18], { type: "qr" });
    drawtext(product.price, [31.5, 28, 17, 9], { size: 16, bold: true, align: "center middle" });
});
