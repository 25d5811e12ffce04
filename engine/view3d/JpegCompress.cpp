#include "engine/view3d/JpegCompress.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

namespace ZEFA::KBX {

namespace {

// The library's error manager with the call's own status and the way back from a fatal error.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf back;
    int status;
};

// Everything one compression touches lives here, outside the frame that calls setjmp.
struct JpegJob {
    jpeg_compress_struct info;
    JpegErrors errors;
    const uint8_t* pixels;
    int width;
    int height;
    int quality;
    int kind;
    unsigned char* stream;
    unsigned long streamSize;
};

void jpegErrorExit(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->output_message)(info);
    std::longjmp(errors->back, 1);
}

// Formats and drops the message; lowers the status to its level (warnings are -1).
void jpegEmitMessage(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    if (level < errors->status)
        errors->status = level;
}

// Holds no C++ object across setjmp and longjmp. Returns the stream length, 0 on failure.
int compressJob(JpegJob* job) {
    job->errors.status = 1;
    job->info.err = jpeg_std_error(&job->errors.manager);
    job->errors.manager.error_exit = jpegErrorExit;
    job->errors.manager.emit_message = jpegEmitMessage;
    if (setjmp(job->errors.back)) {
        jpeg_destroy_compress(&job->info);
        return 0;
    }
    jpeg_create_compress(&job->info);
    jpeg_mem_dest(&job->info, &job->stream, &job->streamSize);
    const int components = job->kind == 1 ? 1 : 3;
    job->info.image_width = static_cast<JDIMENSION>(job->width);
    job->info.image_height = static_cast<JDIMENSION>(job->height);
    job->info.input_components = components;
    job->info.in_color_space = job->kind == 3 ? JCS_RGB : job->kind == 2 ? JCS_YCbCr : JCS_GRAYSCALE;
    jpeg_set_defaults(&job->info);
    jpeg_set_quality(&job->info, job->quality, TRUE);
    jpeg_start_compress(&job->info, TRUE);
    const size_t rowBytes = static_cast<size_t>(job->width) * components;
    while (job->info.next_scanline < job->info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(job->pixels + job->info.next_scanline * rowBytes);
        jpeg_write_scanlines(&job->info, &row, 1);
    }
    jpeg_finish_compress(&job->info);
    jpeg_destroy_compress(&job->info);
    return job->errors.status < 0 ? 0 : static_cast<int>(job->streamSize);
}

} // namespace

int compressJpeg(const uint8_t* pixels, std::vector<uint8_t>& output, int width, int height, int quality,
                 int kind) {
    output.clear();
    if (kind < 1 || kind > 3 || width < 0 || height < 0)
        return 0;
    JpegJob job{};
    job.pixels = pixels;
    job.width = width;
    job.height = height;
    job.quality = quality;
    job.kind = kind;
    const int length = compressJob(&job);
    const std::unique_ptr<unsigned char, void (*)(void*)> stream(job.stream, std::free);
    if (length > 0)
        output.assign(stream.get(), stream.get() + length);
    return length;
}

} // namespace ZEFA::KBX
