// 商品條碼 TSC 32x25mm中一刀。The label is cut across its middle, and each half is a whole product label.
const { printRange } = include("label_job");
const { barcode } = include("label_parts");

printRange({ width: 32, height: 25 }, product => {
    for (const top of [0, 12.5]) {
        drawtext(product.name, [1.2, top + 0.5, 18, 4.2], { size: 8, bold: true, wrap: true, align: "middle" });
        drawtext(product.price, [19.5, top + 0.5, 11.3, 4.2], { size: 9, bold: true, align: "right middle" });
        barcode(product.barcode, [0, top + 4.9, 32, 7]);
    }
});
