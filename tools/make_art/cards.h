#pragma once
// The game's card numbering: card 1..52, four to a rank from the twos up,
// with the suits of each rank in the order the game deals them out.

namespace art {

enum class Suit { Clubs = 1, Spades = 2, Hearts = 3, Diamonds = 4 };

int RankOf(int card);   // 2..14; 11 Jack, 12 Queen, 13 King, 14 Ace
Suit SuitOf(int card);
bool IsRed(Suit suit);
int CardOf(int rank, Suit suit);  // the inverse of RankOf/SuitOf

}  // namespace art
