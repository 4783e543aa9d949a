// 商品條碼 Brother QL500 29x25mm。Product label.
const { printRange } = include("label_job");
const { productLabel } = include("label_parts");

printRange({ width: 29, height: 25 }, product => productLabel(product, 29, 25));
