// TSC 自訂4, 60x40mm, 請依需要修改。Custom format 4, to be adapted: user fields and price.
const { printRange } = include("label_job");
const { heading, lines, barcode } = include("label_parts");

// A box is [left, top, width, height] in mm.
printRange({ width: 60, height: 40 }, product => {
    heading(product.name, [2, 1, 56, 6], 12);
    lines(product.userFields, [2, 7.7, 56, 20.5], 8);
    barcode(product.barcode, [0, 29, 38, 10]);
    drawtext(product.price, [38, 29, 20, 10], { size: 18, bold: true, align: "right middle" });
});
