# The message contract: the shared enumerations and the messages a peer and the room service agree
# on. The game, the room service and the fuzz targets (a project of their own) build the same
# sources; WK_ROOT is the repository root.
set(WK_CONTRACT_SOURCES
    ${WK_ROOT}/src/common/constants.cpp
    ${WK_ROOT}/src/multiplayer/message_contract.cpp)
