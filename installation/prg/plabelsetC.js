// TSC 自訂3, 50x30mm, 請依需要修改。Custom format 3, to be adapted: a shelf label.
const { printRange } = include("label_job");
const { lines, barcode } = include("label_parts");

// A box is [left, top, width, height] in mm.
printRange({ width: 50, height: 30 }, product => {
    drawbox([1.5, 1.2, 47, 6.5], { fill: true });
    drawtext(product.name, [2.5, 1.4, 45, 6.1], { size: 12, bold: true, white: true, wrap: true, align: "middle" });
    lines(product.userFields.slice(0, 3), [1.5, 8.5, 22, 10], 7);
    drawtext(product.price, [24, 8.5, 24.5, 10], { size: 22, bold: true, align: "right middle" });
    barcode(product.barcode, [0, 19.3, 50, 9.8]);
});
