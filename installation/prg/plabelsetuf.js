// 自訂標籤 Brother QL500。Labels from the user fields, one format for each row of the table userform.
const { printRange, chosenFormat } = include("label_job");
const { userFieldLabel, heading, lines, barcode } = include("label_parts");

function priceLabel(product) {
    heading(product.name, [1.5, 0.8, 47, 5], 11);
    lines(product.userFields, [1.5, 6.3, 47, 12.5], 7);
    barcode(product.barcode, [0, 19.4, 31, 8.8]);
    drawtext(product.price, [31, 19.4, 17.5, 8.8], { size: 16, bold: true, align: "right middle" });
}

const format = chosenFormat({
    產品售價: { width: 50, height: 29, sideways: true, draw: priceLabel },
    酒類成分1: { width: 40, height: 50, draw: userFieldLabel },
    酒類成分2: { width: 50, height: 40, draw: userFieldLabel },
    酒類成分3: { width: 50, height: 40, draw: userFieldLabel },
    產品成分: { width: 40, height: 50, draw: userFieldLabel },
});

printRange(format, product => format.draw(product, format.width, format.height));
