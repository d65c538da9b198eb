#pragma once
// Card faces and backs, drawn as vectors in card units (the card is 71 x 96
// units whatever its size on screen), so each size is rendered natively.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>

#include "cards.h"

namespace art {

inline constexpr double kCardW = 71.0;
inline constexpr double kCardH = 96.0;

// What shows through the rounded corners: the table's window blue.
inline const QColor kFelt(0x00, 0x00, 0x80);
inline const QColor kRed(0xD2, 0x10, 0x1C);
inline const QColor kBlack(0x14, 0x14, 0x18);

QColor SuitColour(Suit suit);

// Device pixels per unit of the painter's current transform.
double PixelsPerUnit(const QPainter& p);

// The card's rounded outline in card units.
QPainterPath CardOutline();

// Saves the painter, maps card units onto `rect` and paints the blank card:
// a dark edge, one device pixel wide on a small card, round a white face.
// The caller draws on it and restores the painter.
void BeginCard(QPainter& p, const QRectF& rect);

// Draws the face (or the back) so that it fills `rect`, under whatever
// transform the painter has (fans rotate it).
void DrawCardFace(QPainter& p, int card, const QRectF& rect);
void DrawCardBack(QPainter& p, const QRectF& rect);

// A picture of the face or back at the size, on the felt colour.
QImage RenderCardFace(int card, QSize size);
QImage RenderCardBack(QSize size);

// The court figure inside its frame, in card units.
void DrawCourt(QPainter& p, int rank, Suit suit);

// Text as an outline whose ink fits `box` (squeezed sideways if too wide,
// centred), so it scales like the rest of the drawing.
QPainterPath FittedText(const QString& text, const QFont& font, const QRectF& box);

}  // namespace art
