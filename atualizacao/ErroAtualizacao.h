#pragma once

// How an update check, download or installation ended badly.
enum TEvUpdateError {
    ueInvalidURL,         // the channel address is not a usable web address
    ueControlFile,        // control file not obtained or unreadable
    ueApplicationFile,    // package not obtained, not unpacked, or its program failed the checks
    ueInvalidControlFile, // control file with fewer than five lines
    ueUpdateError,        // the new program could not be handed to the file mover
    ueAborted,            // the work was cancelled
};
