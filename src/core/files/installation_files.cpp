/*
 * Builds the folder tree of the installation and writes pictures into it. CriarPastasInstalacao
 * walks two fixed lists, with the database server's data folders between them, and hands each path
 * to CriarPasta, which ignores failures, so one folder that cannot be made does not stop the rest.
 * Pictures go through TentarGravarImagemSistema, which reports failure by its result;
 * GravarImagemSistema turns that result into an exception, and GravarLogotipoEmpresa builds on it
 * to produce the logo in two formats.
 */
#include "core/files/installation_files.h"

#include "core/db/local_server.h"
#include "core/files/file_routines.h"
#include "core/files/report_helpers.h"
#include "core/session/globais.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>

namespace {

// These are made before the database folders and before the current folder changes. An entry can
// be repeated in the second list, as bmp is, because CriarPasta skips a folder that exists.
const QStringList PrimeirasPastas{"dsk", "versao", "txttrb", "bmp", "tmp", "tmp/img", "nivaro", "imagem"};

// Paths are relative and use "/". CriarPasta lower-cases whatever lies below the installation
// folder while PastaSistema is set, so there "som/PlkPendente" is made as som/plkpendente. Code
// that opens such a folder must use the lower-case name on a case-sensitive disk.
const QStringList DemaisPastas{"mdfe",
                               "mdfe/schemas",
                               "btn",
                               "btn/caixa",
                               "btn/control",
                               "btn/zefra",
                               "btn/beauty",
                               "btn/clean",
                               "btn/vantos",
                               "btn/padaria",
                               "btn/dental",
                               "btn/erp",
                               "btn/frentedecaixa",
                               "btn/mercado",
                               "btn/padaria",
                               "btn/gourmet",
                               "btn/nivaro",
                               "btn/oficina",
                               "btn/pet",
                               "btn/otica",
                               "btn/producao",
                               "btn/relatorio",
                               "btn/sindicato",
                               "btn/boletologo",
                               "download",
                               "download/pdf",
                               "Schemas",
                               "Schemas/ve400",
                               "cte",
                               "cte/schemas",
                               "telb",
                               "help",
                               "tablet",
                               "banco",
                               "nuvem",
                               "nuvem/mala",
                               "nuvem/clipdf",
                               "nuvem/finpdf",
                               "nuvem/email",
                               "txt",
                               "scan",
                               "upload",
                               "adr",
                               "err",
                               "xml",
                               "xml/contabilidade",
                               "txt/ponto",
                               "htm",
                               "pdf",
                               "xls",
                               "bmp",
                               "fastreport",
                               "jpg",
                               "som",
                               "swf",
                               "nfe",
                               "nfe/autotemp",
                               "nfe/xmlcompra",
                               "nfe/backup",
                               "foto",
                               "curso",
                               "curso/wmv",
                               "som/PlkPendente",
                               "som/PlkConcluido",
                               "internet",
                               "internet/enviar",
                               "internet/recebido",
                               "internet/local",
                               "script",
                               "projeto",
                               "projeto/script",
                               "projeto/anexo",
                               "projeto/anexo/enviado",
                               "projeto/anexo/recebido",
                               "projeto/etapa",
                               "projeto/etapa/anexo",
                               "projeto/etapa/anexo/enviado",
                               "projeto/etapa/anexo/recebido",
                               "projeto/etapa/debug",
                               "perfil",
                               "perfil/operacao",
                               "perfil/operacao/avi",
                               "perfil/operacao/pdf",
                               "perfil/operacao/doc",
                               "perfil/instalacao",
                               "perfil/instalacao/avi",
                               "perfil/instalacao/pdf",
                               "perfil/instalacao/doc",
                               "perfil/regra",
                               "perfil/regra/avi",
                               "perfil/regra/pdf",
                               "perfil/regra/doc",
                               "perfil/regra/htm",
                               "nuvem",
                               "perfil/debug",
                               "perfil/debug/doc",
                               "perfil/debug/avi",
                               "perfil/debug/pdf",
                               "parlenk",
                               "parlenk/anexo",
                               "parlenk/video",
                               "parlenk/anexo/enviado",
                               "parlenk/anexo/recebido",
                               "png",
                               "png/grupo",
                               "png/kit",
                               "png/estoque",
                               "mala",
                               "vantos",
                               "vantos/pdf",
                               "procedimentos",
                               "procedimentos/doc",
                               "procedimentos/pdf"};

} // namespace

QStringList PastasInstalacao()
{
    // The data folders of the database server are not part of this list; they depend on the
    // configuration and come from PastasBancosLocais.
    return PrimeirasPastas + DemaisPastas;
}

void CriarPastasInstalacao()
{
    for (const QString& pasta : PrimeirasPastas)
        CriarPasta(CaminhoSistema(pasta));
    // These paths already start at the server's own folder, so they do not go through
    // CaminhoSistema. The list is empty when the installation does not use its own server, and the
    // loop then does nothing.
    for (const QString& pasta : PastasBancosLocais())
        CriarPasta(pasta);
    // The current folder belongs to the whole process: from here on, a relative path given to any
    // file call resolves against the installation folder.
    MudarPasta(PastaPrograma());
    for (const QString& pasta : DemaisPastas)
        CriarPasta(CaminhoSistema(pasta));
}

// The base class keeps the message as UTF-8 bytes, while `arquivo` keeps the text as a QString for
// handlers that want it without the sentence around it. When GravarImagemSistema raises this, that
// text is the full path followed by the reason in parentheses.
ErroGravacaoImagem::ErroGravacaoImagem(const QString& a)
    : std::runtime_error(("não foi possível gravar o arquivo " + a).toStdString()), arquivo(a)
{}

bool TentarGravarImagemSistema(const QImage& imagem, const QString& relativo, const char* formato,
                               QString* motivo)
{
    // Tested before any folder is made, so an empty picture leaves no trace on disk. `motivo` may
    // be null, and it is written only on failure.
    if (imagem.isNull()) {
        if (motivo)
            *motivo = "imagem vazia";
        return false;
    }
    const QString caminho = CaminhoSistema(relativo);
    // The result of mkpath is not needed here: if the folder could not be made, the write below
    // fails and the writer's own error text becomes the reason.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QImageWriter escritor(caminho, formato);
    if (escritor.write(imagem))
        return true;
    if (motivo)
        *motivo = escritor.errorString();
    return false;
}

void GravarImagemSistema(const QImage& imagem, const QString& relativo, const char* formato)
{
    QString motivo;
    // The format is passed on as received, so a null one still lets the file name's extension
    // decide. `motivo` is filled on both failure paths, which gives the exception its reason.
    if (!TentarGravarImagemSistema(imagem, relativo, formato, &motivo))
        throw ErroGravacaoImagem(CaminhoSistema(relativo) + " (" + motivo + ")");
}

void GravarLogotipoEmpresa(const QImage& logo)
{
    // GravarImagemSistema treats an empty picture as a failure and would raise; a company without
    // a logo is a normal case, so it ends here and existing logo files stay.
    if (logo.isNull())
        return;
    GravarImagemSistema(logo, "bmp/logotipo.bmp");
    // The JPEG is made by reading the bitmap back from disk, so the bitmap must be written first.
    // If that write raises, this line is not reached and an earlier JPEG stays untouched.
    ConverterJpg(CaminhoSistema("bmp/logotipo.bmp"));
}

QStringList PastasBancosLocais()
{
    if (!ServidorProprio())
        return {};
    static const QRegularExpression simples("^[a-z0-9_]+$");
    const QString nome = NomeBancoDados();
    // Only lower-case letters, digits and the underscore pass: loja_1 is accepted, while Loja-1
    // gives an empty list and no folder is made. The expression is static, so it is compiled once.
    if (!simples.match(nome).hasMatch())
        return {};
    const QString dados = PastaServidorLocal() + "/data/";
    return {dados + nome, dados + NomeBancoTemporario()};
}
