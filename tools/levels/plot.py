"""The chart of win rates in docs/levels.md."""

WIDTH, HEIGHT, LEFT, TOP, PLOT_HEIGHT = 920, 280, 48, 16, 220
COLOURS = {1: "#4f9d3f", 2: "#24356b", 3: "#d8382b"}


def win_rates(measured):
    """`measured` lists (row, win rate). Answers an SVG document with a bar for each."""
    step = (WIDTH - LEFT - 12) / len(measured)
    parts = [f'<rect width="{WIDTH}" height="{HEIGHT}" fill="#fdf6e3"/>']
    for percent in range(0, 101, 20):
        y = TOP + PLOT_HEIGHT * (100 - percent) // 100
        parts.append(f'<path d="M{LEFT} {y}H{WIDTH - 12}" stroke="#d9cdb0"/>'
                     f'<text x="{LEFT - 6}" y="{y + 4}" text-anchor="end">{percent}%</text>')
    for index, (row, rate) in enumerate(measured):
        x, height = LEFT + index * step, PLOT_HEIGHT * rate
        parts.append(f'<rect x="{x:.1f}" y="{TOP + PLOT_HEIGHT - height:.1f}" width="{step - 2:.1f}" '
                     f'height="{height:.1f}" fill="{COLOURS[len(row["layouts"])]}"/>')
        if index % 7 == 0:
            parts.append(f'<text x="{x + step / 2:.1f}" y="{TOP + PLOT_HEIGHT + 16}" text-anchor="middle">'
                         f'{row["id"]}</text>')
    parts.append(f'<text x="{WIDTH // 2}" y="{HEIGHT - 8}" text-anchor="middle">level</text>')
    for par, colour in COLOURS.items():
        parts.append(f'<text x="{WIDTH - 210 + 50 * par}" y="{HEIGHT - 8}" fill="{colour}">■ par {par}</text>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" font-family="sans-serif" '
            'font-size="12">\n' + "\n".join(parts) + "\n</svg>\n")
