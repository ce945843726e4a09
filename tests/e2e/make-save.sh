#!/usr/bin/env bash
# Writes a save record ("MLAS") byte by byte from the file layout: a game
# that was running when it was saved, with the characters of row 0 given as
# hex codes ("61" for a, "D6D0" for a GB2312 character); every other block
# holds FILL. The current block is (row 0, column 0).
#
#   make-save.sh OUT GROUP SAVE-COUNT SCORE GOT LOST FILL CODE...
#
# INTERVAL and LAP (default 5 and 1) set the game's speed and lap.
set -euo pipefail
out=$1 group=$2 saves=$3 score=$4 got=$5 lost=$6 fill=$7
shift 7
codes=("$@")

le32() {
  local v=$(($1 & 0xFFFFFFFF)) b
  printf -v b '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $(((v >> 24) & 255))
  printf "$b"
}
byte() { local b; printf -v b '\\x%02x' $(($1 & 255)); printf "$b"; }
# A block's three text bytes from its hex code.
text() {
  local code=$1
  if [ ${#code} -eq 2 ]; then
    byte $((16#$code)); byte 0; byte 0
  else
    byte $((16#${code:0:2})); byte $((16#${code:2:2})); byte 0
  fi
}

{
  printf 'MLAS'
  le32 20070110           # date stamp
  le32 1722               # program version
  byte 12; printf 'ZOMA BRIVETT'
  le32 "$group"           # m_nGroup
  le32 0                  # m_nReserved
  le32 0                  # m_bSimpleMode
  le32 "$saves"           # save count
  le32 1                  # game count
  le32 0; le32 0; le32 0  # reserved
  le32 1                  # m_bRunning
  le32 0                  # m_bCountdown
  le32 0                  # m_bGameOver
  le32 1                  # m_nPickedLevel
  le32 1                  # m_nTypeLevel
  le32 "${INTERVAL:-5}"   # m_nInterval
  le32 1                  # m_nStep
  le32 "${LAP:-1}"        # m_nLap
  le32 0                  # m_nSkips
  le32 0; le32 0          # per-minute averages
  le32 0                  # m_nTimerId
  le32 0                  # m_bFrozen
  le32 1                  # m_bPaused
  le32 0                  # m_bRedrawAll
  le32 0                  # m_bShowScores
  le32 0                  # m_nSeqTick
  le32 5                  # m_nInitialInterval
  le32 20                 # m_nColumns
  le32 18                 # m_nRows
  le32 0                  # m_nHeadRow
  le32 0                  # m_nCurRow
  le32 0                  # m_nCurCol
  le32 "$score"; le32 "$got"; le32 "$lost"
  le32 0; le32 10; le32 0; le32 100   # clock: 0:10.0, 100 tenths
  for ((i = 0; i < 40; i++)); do     # free high-score entries
    byte 0; le32 0; le32 0; le32 0; le32 1700000000; byte 0; byte 0; byte 0; le32 0; byte 0
  done
  for ((row = 0; row < 18; row++)); do
    for ((col = 0; col < 20; col++)); do
      le32 $((166 + col * 25)); le32 $((200 + row * 30)); le32 0; le32 $row; le32 25; le32 30
      le32 0                                           # m_nState
      if [ $row -eq 0 ] && [ $col -eq 0 ]; then le32 1; else le32 0; fi
      le32 0                                           # m_bSpare
      if [ $row -eq 0 ] && [ $col -lt ${#codes[@]} ]; then text "${codes[$col]}"; else text "$fill"; fi
    done
  done
} >"$out"
