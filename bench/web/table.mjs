// How the page's benchmarks print their figures: one table, one row a figure.

// Prints rows of cells under a header, each column as wide as its widest cell.
export function printTable(header, rows) {
    const widths = header.map(
        (_, i) => Math.max(...[header, ...rows].map((row) => String(row[i]).length)));
    for (const line of [header, ...rows]) {
        console.log(line.map((cell, i) => String(cell).padEnd(widths[i])).join("  ").trimEnd());
    }
}
