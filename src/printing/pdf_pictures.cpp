/*
 * Runs Ghostscript inside the process to turn a PDF into numbered JPEG files. The function builds
 * a command line, runs one interpreter instance from creation to deletion, and reports failure by
 * exception once the instance is gone.
 */
#include "printing/pdf_pictures.h"

#include <QFile>
#include <QFileInfo>
#include <ghostscript/iapi.h>
#include <ghostscript/ierrors.h>
#include <stdexcept>
#include <vector>

namespace {

// The interpreter's own chatter stays out of the program's output.
int Silencio(void*, const char*, int len)
{
    // Returning the full length tells the interpreter that everything was written.
    return len;
}

} // namespace

void PdfParaJpg(const QString& pdf, const QString& saida, const QString& resolucao)
{
    const QFileInfo destino(saida);
    // "%" in a file name would be read by the interpreter as the page-number pattern.
    QString nome = destino.fileName();
    // "nota50%.jpg" is passed as "nota50%%.jpg", which the interpreter reads back as a single
    // sign; the "%03d" added below stays the one page pattern.
    nome.replace("%", "%%");
    QString pasta = destino.path();
    pasta.replace("%", "%%");
    const QList<QByteArray> argumentos{"zefra",
                                       "-q",
                                       "-dNOPAUSE",
                                       "-dBATCH",
                                       "-dSAFER",
                                       "-sDEVICE=jpeg",
                                       ("-r" + resolucao).toUtf8(),
                                       ("-sOutputFile=" + pasta + "/p%03d" + nome).toUtf8(),
                                       "-f",
                                       QFile::encodeName(pdf)};
    std::vector<char*> argv;
    // The pointers lead into the byte arrays of `argumentos`, which must stay alive and unchanged
    // until the interpreter has run.
    for (const QByteArray& a : argumentos)
        argv.push_back(const_cast<char*>(a.constData()));

    void* instancia = nullptr;
    const int criado = gsapi_new_instance(&instancia, nullptr);
    if (criado != 0)
        throw std::runtime_error("Impossivel criar instancia do Ghostscript. Erro: " +
                                 std::to_string(criado));
    gsapi_set_stdio(instancia, nullptr, &Silencio, &Silencio);
    gsapi_set_arg_encoding(instancia, GS_ARG_ENCODING_UTF8);
    const int resultado = gsapi_init_with_args(instancia, int(argv.size()), argv.data());
    // Exit must come before deletion, and both run even after a failed conversion, so the instance
    // is released before anything is thrown.
    const int saidaGs = gsapi_exit(instancia);
    gsapi_delete_instance(instancia);
    // gs_error_Quit is negative too, but means a normal end.
    if ((resultado < 0 && resultado != gs_error_Quit) || saidaGs < 0)
        throw std::runtime_error("ERRO: init_args: " + std::to_string(resultado) + " (" + pdf.toStdString() +
                                 ")");
}
