#pragma once

// String and resource numbers of the updater. The engine reports by number; the dialog turns a
// number into the text of the user's language (QflashText).
enum QflashStringId
{
    IDS_PUSH_UPDATE = 100,
    IDS_COMPLETE = 101,
    IDS_CONNECTING = 102,
    IDS_CHECKING = 103,
    IDS_ERASING = 104,
    IDS_WRITING = 105,
    IDS_UPDATING_FIRMWARE = 111,
    IDS_BAD_REPLY = 120,
    IDS_NO_REPLY = 121,
    IDS_ABORTED = 122,
    IDS_ABORT_BUTTON = 130,
    IDS_UPDATE_BUTTON = 131,
    IDS_LOADER_VERSION = 140,
    IDS_FIRMWARE_VERSION = 141,
};

// The images the updater carries: the firmware and its 24-byte check record.
enum QflashResourceId
{
    IDR_FIRMWARE_IMAGE = 112,
    IDR_FIRMWARE_CHECK = 113,
};

// Result codes of every waiting operation of the upload.
enum UploadResult
{
    UPLOAD_OK = 0,
    UPLOAD_BAD_REPLY = -1,
    UPLOAD_NO_REPLY = -2,
    UPLOAD_ABORTED = -3,
};
