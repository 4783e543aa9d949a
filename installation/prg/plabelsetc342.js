// 變動條碼 Wincode C342: 40x30mm, 含成分內容時 50x40mm。Label for weighed goods; the larger one has the ingredients.
const { printWeighed, weighedLabel, withIngredients } = include("label_weighed");

const format = withIngredients ? { width: 50, height: 40 } : { width: 40, height: 30 };
printWeighed(format, "code128", product => weighedLabel(product, format.width, format.height));
