/*
 * Finds, reads and writes print layouts stored as files, and builds a report from a layout name.
 * `ArquivoModeloImpressao` checks the name for both reading and writing, and an empty path from it
 * means the name was refused. When a report is built, a readable file takes precedence over the
 * program's layout of the same name, and it may use one of the program's layouts as its base. The
 * datasets and values a file can refer to are gathered in one context just before building.
 */
#include "printing/ui/modelos_arquivo.h"

#include "core/files/file_routines.h"
#include "core/session/globais.h"
#include "platform/report/report_source.h"
#include "printing/db_fast_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString PastaModelosImpressao()
{
    return CaminhoSistema("fastreport");
}

QString ArquivoModeloImpressao(const QString& nome)
{
    const QString limpo = nome.trimmed();
    // The name comes from a table a user edits: it names a file of the folder, never a path.
    if (limpo.isEmpty() || limpo.contains('/') || limpo.contains('\\') || limpo == "." || limpo == "..")
        return {};
    return QDir(PastaModelosImpressao()).filePath(limpo);
}

std::optional<report::LayoutDocument> LerModeloImpressao(const QString& nome, QString* erro)
{
    const QString arquivo = ArquivoModeloImpressao(nome);
    // A refused name returns nothing and leaves `erro` untouched, just as a missing file does; the
    // reason is filled in when a file was found but could not be opened.
    if (arquivo.isEmpty())
        return std::nullopt;
    // The name is compared without case, as the program's own template names are.
    QString achado;
    // The exact spelling wins. The folder scan matters on file systems that distinguish case, and
    // if several files differ only by case, the last one listed is used.
    if (QFileInfo::exists(arquivo)) {
        achado = arquivo;
    } else {
        const QDir pasta(PastaModelosImpressao());
        for (const QString& f : pasta.entryList(QDir::Files))
            if (f.compare(QFileInfo(arquivo).fileName(), Qt::CaseInsensitive) == 0)
                achado = pasta.filePath(f);
    }
    if (achado.isEmpty())
        return std::nullopt;
    QFile f(achado);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = f.errorString();
        return std::nullopt;
    }
    return report::ReadLayout(f.readAll(), erro);
}

bool GravarModeloImpressao(const QString& nome, const report::LayoutDocument& modelo, QString* erro)
{
    const QString arquivo = ArquivoModeloImpressao(nome);
    if (arquivo.isEmpty()) {
        if (erro)
            *erro = "o nome do modelo não pode ter pastas";
        return false;
    }
    // Creates the folder when needed, so the first layout can be saved before it exists.
    QDir().mkpath(PastaModelosImpressao());
    // Written whole or not at all: a layout half written would print nothing the next time.
    QSaveFile f(arquivo);
    // The steps run in order and stop at the first failure. Until `commit` succeeds, an existing
    // layout of that name stays as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(report::WriteLayout(modelo)) < 0 || !f.commit()) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    return true;
}

report::LayoutContext ContextoModeloImpressao(const VariaveisFast& v)
{
    report::LayoutContext contexto;
    if (TDbFrp* db = DbFrp())
        for (int i = 1; i <= 20; ++i)
            if (db->Zq(i).active())
                contexto.sources[QString("Frx%1").arg(i, 2, 10, QChar('0'))] =
                    std::make_shared<report::DatasetSource>(db->Zq(i));
    contexto.values = {{"TituloPrincipal", v.TituloPrincipal}, {"TituloSecundario", v.TituloSecundario},
                       {"TituloTerciario", v.TituloTerciario}, {"Operador", v.Operador},
                       {"versaosistema", v.versaosistema},     {"LogoTipo", v.LogoTipo},
                       {"PaginasTotal", v.PaginasTotal}};
    contexto.pictureFolder = CaminhoSistema("bmp");
    return contexto;
}

std::optional<report::Report> MontarModeloImpressao(const QString& nome, const VariaveisFast& v)
{
    // No error is requested here: a file that cannot be read counts as missing, and the program's
    // own layout is tried below.
    if (const std::optional<report::LayoutDocument> modelo = LerModeloImpressao(nome)) {
        const report::LayoutContext contexto = ContextoModeloImpressao(v);
        if (modelo->base.isEmpty())
            return report::BuildLayout(*modelo, contexto);
        // A file named as its own base would call itself: the base is always the program's.
        if (const ModeloFast* base = ModeloFastPorNome(modelo->base)) {
            const report::Report relatorio = (*base)(v);
            return report::BuildLayout(*modelo, contexto, &relatorio);
        }
        // A file whose base is unknown gives nothing, even if the program has a layout under the
        // file's own name.
        return std::nullopt;
    }
    if (const ModeloFast* montar = ModeloFastPorNome(nome))
        return (*montar)(v);
    return std::nullopt;
}

QStringList ModelosImpressaoDisponiveis()
{
    QStringList nomes = NomesModelosFast();
    // A file that overrides a program layout is listed once, under the program's spelling.
    for (const QString& f : QDir(PastaModelosImpressao()).entryList(QDir::Files, QDir::Name))
        if (!nomes.contains(f, Qt::CaseInsensitive))
            nomes << f;
    return nomes;
}
