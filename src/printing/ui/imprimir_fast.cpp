/*
 * Turns a template name and a few title values into a prepared report, then previews it, exports
 * it or prints it. ImprimirFast is the way in: it builds the layout, prepares it twice, keeps the
 * result in RelatorioFastAtual and picks the exit by the mode. The program's own layouts come from
 * a built-in table and from one that other modules fill through RegistrarModeloFast.
 * ExportarRelatorioImagem takes no report as argument: it reads the one stored last, so a report
 * must be prepared and stored before it is called.
 */
#include "printing/ui/imprimir_fast.h"

#include "core/files/file_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/report/report_output.h"
#include "printing/ui/comprovante_entrada.h"
#include "printing/ui/designer_relatorio.h"
#include "printing/ui/ficha_individual.h"
#include "printing/ui/modelos_arquivo.h"
#include "printing/pdf_pictures.h"
#include "printing/ui/pre_imprime_fast.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/report_dispatch.h"
#include "widgets/screen_helpers.h"

#include <QDir>
#include <QFile>
#include <QThread>

namespace {

struct Modelo
{
    // Kept in lower case: lookups lower the name asked for but compare it with this text as it
    // stands.
    const char* nome;
    report::Report (*montar)(const VariaveisFast&);
};

// The template names the screens ask for, each with our own layout.
const Modelo Modelos[] = {
    {"termicadinheirocaixa04082017.fr3", &ModeloComprovanteEntrada},
    {"fichaindividual-12062017.fr3", &ModeloFichaIndividual},
};

} // namespace

namespace {

// A static inside the function is built at its first use, so a layout can be registered at any
// moment of the start-up.
std::vector<std::pair<QString, ModeloFast>>& ModelosRegistrados()
{
    static std::vector<std::pair<QString, ModeloFast>> registrados;
    return registrados;
}

} // namespace

void RegistrarModeloFast(const QString& modelo, ModeloFast montar)
{
    const QString nome = modelo.trimmed().toLower();
    for (auto& [chave, atual] : ModelosRegistrados())
        if (chave == nome) {
            // A name registered twice keeps one entry, and the later layout wins.
            atual = std::move(montar);
            return;
        }
    // Adding an entry may move the others in memory, so a pointer from ModeloFastPorNome must not
    // be kept across a registration.
    ModelosRegistrados().emplace_back(nome, std::move(montar));
}

std::vector<std::pair<QString, ModeloFast>>& ModelosProprios()
{
    static std::vector<std::pair<QString, ModeloFast>> tabela = [] {
        std::vector<std::pair<QString, ModeloFast>> t;
        for (const Modelo& m : Modelos)
            t.emplace_back(QString::fromUtf8(m.nome), ModeloFast(m.montar));
        return t;
    }();
    return tabela;
}

// The built-in table is searched first, so registering a name it already holds does not replace
// that layout. " FichaIndividual-12062017.FR3 " is trimmed and lowered, and finds
// "fichaindividual-12062017.fr3".
const ModeloFast* ModeloFastPorNome(const QString& modelo)
{
    const QString nome = modelo.trimmed().toLower();
    for (const auto& [chave, montar] : ModelosProprios())
        if (chave == nome)
            return &montar;
    for (const auto& [chave, montar] : ModelosRegistrados())
        if (chave == nome)
            return &montar;
    return nullptr;
}

QStringList NomesModelosFast()
{
    QStringList nomes;
    for (const auto& [chave, montar] : ModelosProprios())
        nomes << chave;
    for (const auto& [chave, montar] : ModelosRegistrados())
        if (!nomes.contains(chave))
            nomes << chave;
    return nomes;
}

std::shared_ptr<report::PreparedReport>& RelatorioAtual()
{
    static std::shared_ptr<report::PreparedReport> atual;
    return atual;
}

// Empty until ImprimirFast prepares its first report; each later one takes its place.
std::shared_ptr<report::PreparedReport>& RelatorioFastAtual()
{
    static std::shared_ptr<report::PreparedReport> atual;
    return atual;
}

bool ImprimirFast(const QString& modelo, const QString& titulo, const QString& subtitulo,
                  const QString& terceiroTitulo, QWidget* foco, const QString& modo,
                  const QString& nomeExportar, int copias)
{
    MudarPasta(PastaPrograma());
    // PaginasTotal is not given here, so the first build sees its default "0".
    VariaveisFast variaveis{titulo,      subtitulo,     terceiroTitulo,
                            NomeUsuario, VersaoSistema, CaminhoSistema("bmp/logotipo.bmp")};
    // Tested before a layout is looked for, so the designer also opens on a name that has none. No
    // report is prepared or stored on this path.
    if (titulo == "DESIGNREPORT") {
        DesenharModeloImpressao(modelo, variaveis, foco);
        return true;
    }
    std::optional<report::Report> relatorio = MontarModeloImpressao(modelo, variaveis);
    if (!relatorio) {
        QString erro;
        // Read again only for its error text; the result is dropped.
        LerModeloImpressao(modelo, &erro);
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        // A file that is there but cannot be read says why, rather than that it is missing.
        MostrarMensagem(NomeUsuario + ", o modelo de impressão [" + modelo.toLower() +
                            (erro.isEmpty() ? QString("] não existe nesta instalação !!!")
                                            : "] não pôde ser lido: " + erro + " !!!"),
                        "Atenção", "ERRO", opcoes);
        FocarControle(foco, "N");
        return false;
    }
    auto preparado = std::make_shared<report::PreparedReport>(report::Prepare(*relatorio));
    // A layout that prints the page total ("Página 1 de N") sees it on the second preparation.
    variaveis.PaginasTotal = QString::number(preparado->pageCount());
    // The layout is built anew, not just prepared again, because it takes the total while it is
    // being built: after a first pass of 12 pages, this build sees "12". A layout function
    // therefore runs twice for each report.
    relatorio = MontarModeloImpressao(modelo, variaveis);
    preparado = std::make_shared<report::PreparedReport>(report::Prepare(*relatorio));
    // Stored before the exit is chosen, since mode "G" exports whatever is held here.
    RelatorioFastAtual() = preparado;
    if (modo.isEmpty() || modo == "S") {
        TPreImprimeFast janela(preparado);
        janela.mostrar();
    } else if (modo == "G") {
        ExportarRelatorioImagem("fast", nomeExportar);
    } else {
        // An index outside the list leaves the printer choice as it was: with three printers, only
        // 0, 1 and 2 select one.
        const qint64 indice = TextoParaInteiro(IndiceImpressora);
        if (indice >= 0 && indice < ListaImpressoras().size())
            SelecionarImpressora("", int(indice));
        despacho::Imprimir(*preparado, copias < 2 ? 1 : copias);
    }
    return true;
}

void ExportarRelatorioImagem(const QString& tipo, const QString& arquivo, const QString&)
{
    // The name is the caller's (a document's number, a customer's name): whatever it holds, the
    // files stay in their folder.
    const QString base = arquivo.trimmed().isEmpty() ? QString("relimg") : despacho::NomeArquivoPdf(arquivo);
    const QString modo = tipo.toLower();
    if (modo == "fast") {
        const auto& relatorio = RelatorioFastAtual();
        if (!relatorio)
            return;
        const QString pasta = CaminhoSistema("Tablet");
        QDir().mkpath(pasta);
        QFile::remove(pasta + "/" + base + ".pdf");
        // Clears the pages of an earlier, longer export: if it had five and the new one has three,
        // pages 4 and 5 would otherwise stay beside the new ones. The loop ends at the first
        // number with no file.
        for (int i = 1; QFile::exists(pasta + QString("/%1.%2.jpg").arg(base).arg(i)); ++i)
            QFile::remove(pasta + QString("/%1.%2.jpg").arg(base).arg(i));
        report::WritePdf(*relatorio, pasta + "/" + base + ".pdf");
        report::WritePageImages(*relatorio, pasta + "/" + base + ".%1.jpg", 150);
        return;
    }
    // An unknown kind does nothing and shows no message.
    if (modo != "fortes" && modo != "email")
        return;
    const auto& relatorio = RelatorioAtual();
    if (!relatorio)
        return;
    const QString pasta = CaminhoSistema(modo == "fortes" ? "Tablet" : "nuvem/email");
    QDir().mkpath(pasta);
    QFile::remove(pasta + "/" + base + ".pdf");
    for (int i = 1;; ++i) {
        const QString pagina = pasta + QString("/p%1%2.jpg").arg(i, 3, 10, QChar('0')).arg(base);
        if (!QFile::exists(pagina))
            break;
        QFile::remove(pagina);
    }
    // The pictures are made from this PDF, so without it there is nothing to convert.
    if (!report::WritePdf(*relatorio, pasta + "/" + base + ".pdf"))
        return;
    try {
        PdfParaJpg(pasta + "/" + base + ".pdf", pasta + "/" + base + ".jpg", "150x150");
    } catch (const std::exception& e) {
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        MostrarMensagem(NomeUsuario + ", " + QString::fromUtf8(e.what()), "Atenção", "OK", opcoes);
    }
}
