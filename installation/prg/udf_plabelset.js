// 自訂印表機的商品條碼; 印表機的語言及解析度在 label_printer.js。
// Product label for the custom printer kind, whose language and resolution are in label_printer.js.

// The ingredient dialog runs this program too, and names no format.
if (lcForm.trim() === "") return include("udf_plabelset3");

const { printRange } = include("label_job");
const { productLabel } = include("label_parts");

printRange({ width: 40, height: 30 }, product => productLabel(product, 40, 30));
