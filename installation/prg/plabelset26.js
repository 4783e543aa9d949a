// 變動條碼 Brother QL500 29x60mm。Label for weighed goods.
const { printWeighed, weighedLabel } = include("label_weighed");

printWeighed({ width: 60, height: 29, sideways: true }, "code93", product => weighedLabel(product, 60, 29));
