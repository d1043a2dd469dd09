// data.txt on the page: the bytes in place of it, and the program's reading of them
// (web/data_file.cpp). Every part of the page that puts data.txt in place (the editor, the file
// chooser, the drop target, the link, the text kept from the last visit, the example at load, a
// trace's worker) goes through DataFile.put, and nothing else does.

mergeInto(LibraryManager.library, {
  $DataFile: {
    // The bytes in place of data.txt, and the bytes the program is reading, by handle: an object
    // {bytes, at}, `at` the first byte not yet read.
    bytes: null,
    reading: [null],

    // The one way data.txt's bytes reach the program. Its contract:
    // - `bytes`, a Uint8Array, are what the next press reads, all of them and nothing else;
    // - a run under way keeps reading what it began with, to its end;
    // - the page never changes an array after handing it over, so the array is kept as it is;
    // - if the bytes cannot be put in place, it throws and the previous data.txt stays.
    put: function(bytes) { DataFile.bytes = bytes; },
  },

  scanfill_data_file_open__deps: ['$DataFile'],
  scanfill_data_file_open: function() {
    if (!DataFile.bytes) return 0;
    var handle = DataFile.reading.indexOf(null, 1);
    if (handle < 0) handle = DataFile.reading.length;
    DataFile.reading[handle] = {bytes: DataFile.bytes, at: 0};
    return handle;
  },

  scanfill_data_file_read__deps: ['$DataFile'],
  scanfill_data_file_read: function(handle, buffer, size) {
    var file = DataFile.reading[handle];
    var part = file.bytes.subarray(file.at, file.at + size);
    HEAPU8.set(part, buffer);
    file.at += part.length;
    return part.length;
  },

  scanfill_data_file_close__deps: ['$DataFile'],
  scanfill_data_file_close: function(handle) { DataFile.reading[handle] = null; },
});
