/*
 * Turns notes, events and voidings into pages and sends them to the printer, the preview, a PDF
 * file or a stream. For a note, Layout picks a factory, the factory builds a form bound to that
 * note, and Preparar turns the form's report into pages; events and voidings come from two free
 * functions that return pages directly. TZEDiNFeDANFeRL resolves which notes or events take part,
 * while the static methods of TfrlDANFeRL do the output for the notes. The file exports share
 * ArquivoPDF, which must be cleared before a run because names are appended to it.
 */
#include "fiscal/danfe/danfe_rl.h"

#include "fiscal/danfe/saida_impressos.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "fiscal/nfe/component/zedi_nfe.h"

#include <QIODevice>

namespace {

// File names and the search for an event's note both take the key from here. The event side also
// goes through ChaveDoId, so the two can be compared as plain text.
QString ChaveDaNota(const nfe::TNFe& nota)
{
    return ChaveDoId(QString::fromStdString(nota.infNFe.Id));
}

// Puts the index of the note being exported back to 0 when a walk ends, also on failure.
struct RestaurarIndice
{
    // Refers to the printout's own counter, so the guard must not outlive the printout.
    int& indice;
    ~RestaurarIndice() { indice = 0; }
};

} // namespace

QString TFonte::Familia() const
{
    // Without a default branch, Times New Roman and a value outside the enum both reach the return
    // at the end, so the result is never empty.
    switch (Nome) {
    case nfCourierNew:
        return QStringLiteral("Courier New");
    case nfArial:
        return QStringLiteral("Arial");
    case nfTimesNewRoman:
        break;
    }
    return QStringLiteral("Times New Roman");
}

// ---- the base form -----------------------------------------------------------------------------

TfrlDANFeRL::TfrlDANFeRL(const nfe::TNFe& nota, TZEDiNFeDANFeRL& danfe) : nota_(nota), danfe_(danfe) {}

TfrlDANFeRL::~TfrlDANFeRL() = default;

// Montar and Prepare run in one call because the report may hold callbacks that read the form and
// its note. Both must still be alive while the pages are computed.
report::PreparedReport TfrlDANFeRL::Preparar()
{
    report::Report relatorio = Montar();
    return report::Prepare(relatorio);
}

report::PdfInfo TfrlDANFeRL::PreencherDocumentoPDF(const TZEDiNFeDANFEClass&, const nfe::TNFe& nota,
                                                   const QString& prefixoTitulo, bool formatarNumero)
{
    // The same text goes into the title and the keywords, so a search by number matches both.
    // Unformatted, note 1234 simply gives the prefix followed by 1234.
    const QString numero =
        formatarNumero ? FormatarComMascara(QString::number(nota.Ide.nNF), QStringLiteral("000,000,000"))
                       : QString::number(nota.Ide.nNF);
    report::PdfInfo info;
    info.creator = QString::fromLatin1(kCriadorPDFNFe);
    info.title = prefixoTitulo + numero;
    info.keywords = QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") +
                    QString::fromStdString(nota.Ide.dEmi.dataBr()) + QStringLiteral("; Destinatário: ") +
                    QString::fromStdString(nota.Dest.xNome) + QStringLiteral("; CNPJ: ") +
                    QString::fromStdString(nota.Dest.CNPJCPF) + QStringLiteral("; Valor total: ") +
                    TZEDiDFeDANFeReport::Dinheiro(nota.Total.ICMSTot.vNF);
    return info;
}

void TfrlDANFeRL::Imprimir(Fabrica layout, TZEDiNFeDANFeRL& danfe, const std::vector<const nfe::TNFe*>& notas)
{
    report::PreparedReport trabalho;
    bool primeira = true;
    for (const nfe::TNFe* nota : notas) {
        // A new form for each note, destroyed at the end of the iteration. The pages kept in the
        // job must therefore stand without it.
        std::unique_ptr<TfrlDANFeRL> form = layout(*nota, danfe);
        form->CorrecaoLarguraPDF = 0;
        report::PreparedReport paginas = form->Preparar();
        // One job: each note's pages follow the previous note's, numbered from its own page 1.
        if (primeira)
            trabalho = std::move(paginas);
        else
            trabalho.append(std::move(paginas));
        primeira = false;
    }
    // Still true only when the list was empty: nothing is sent, so no empty job or preview
    // appears.
    if (primeira)
        return;
    // A document name set on the printout replaces the title the job already has; an empty one
    // leaves that title alone.
    if (!danfe.NomeDocumento().isEmpty())
        trabalho.title = danfe.NomeDocumento();
    ImprimirPaginas(trabalho, danfe, QStringLiteral("DANFe"));
}

void TfrlDANFeRL::SalvarPDF(Fabrica layout, TZEDiNFeDANFeRL& danfe, const nfe::TNFe& nota,
                            const QString& arquivo)
{
    std::unique_ptr<TfrlDANFeRL> form = layout(nota, danfe);
    form->CorrecaoLarguraPDF = 10;
    GravarPDF(form->Preparar(), danfe, arquivo,
              PreencherDocumentoPDF(danfe, nota, QStringLiteral("DANFE - Nota fiscal nº "),
                                    danfe.FormatarNumeroDocumento));
}

void TfrlDANFeRL::SalvarPDF(Fabrica layout, TZEDiNFeDANFeRL& danfe, const nfe::TNFe& nota, QIODevice& stream)
{
    std::unique_ptr<TfrlDANFeRL> form = layout(nota, danfe);
    form->CorrecaoLarguraPDF = 10;
    GravarPDF(form->Preparar(), stream,
              PreencherDocumentoPDF(danfe, nota, QStringLiteral("DANFE - Nota fiscal nº "),
                                    danfe.FormatarNumeroDocumento));
}

// ---- the printout ------------------------------------------------------------------------------

void TZEDiNFeDANFeRL::setTipoDANFE(TpcnTipoImpressao tipo)
{
    TZEDiNFeDANFEClass::setTipoDANFE(tipo);
    // Keeps the rule of setExibeEAN when the type changes afterwards. The flag is not restored on
    // leaving portrait, so the type has to be set before ExibeEAN.
    if (tipo == tiRetrato)
        exibeEAN_ = false;
}

TfrlDANFeRL::Fabrica TZEDiNFeDANFeRL::Layout() const
{
    // Etiqueta selects the label form only in the default branch. With tiSimplificado the
    // simplified form is still used, and it reads Etiqueta itself to leave out the items.
    switch (TipoDANFE()) {
    case tiPaisagem:
        return &TfrlDANFeRLPaisagem;
    case tiSimplificado:
        return &TfrlDANFeRLSimplificado;
    default:
        return Etiqueta ? &TfrlDANFeRLEtiqueta : &TfrlDANFeRLRetrato;
    }
}

std::vector<const nfe::TNFe*> TZEDiNFeDANFeRL::notas(const nfe::TNFe* nota) const
{
    // A given note needs no linked component. Without one the component is required, and an empty
    // component gives an empty list, not an error. The pointers refer to the component's own
    // notes, so its list must not change while they are in use.
    if (nota)
        return {nota};
    if (!ZEDiNFe())
        throw EZEDiNFeException(QStringLiteral("Componente ZEDiNFe não atribuído"));
    std::vector<const nfe::TNFe*> lista;
    for (const auto& n : ZEDiNFe()->NotasFiscais)
        lista.push_back(&n->NFe);
    return lista;
}

void TZEDiNFeDANFeRL::ImprimirDANFE(const nfe::TNFe* nota)
{
    TfrlDANFeRL::Imprimir(Layout(), *this, notas(nota));
}

void TZEDiNFeDANFeRL::salvarPDFNota(const nfe::TNFe& nota)
{
    const QString arquivo = NomeArquivoPDF(ChaveDaNota(nota) + QStringLiteral("-nfe.pdf"));
    TfrlDANFeRL::SalvarPDF(Layout(), *this, nota, arquivo);
    // Appended only after the file was written: if a later note fails, the list still names the
    // files finished before it. Two notes give "a.pdf", a CR LF pair and "b.pdf".
    setArquivoPDF(ArquivoPDF().isEmpty() ? arquivo : ArquivoPDF() + QStringLiteral("\r\n") + arquivo);
}

void TZEDiNFeDANFeRL::ImprimirDANFEPDF(const nfe::TNFe* nota)
{
    // Cleared before either path, since salvarPDFNota appends and would otherwise keep the names
    // of an earlier export.
    setArquivoPDF({});
    if (nota) {
        salvarPDFNota(*nota);
        return;
    }
    const std::vector<const nfe::TNFe*> lista = notas(nullptr);
    // Created after the list is obtained and before the index is first changed, so each way out of
    // the loop puts the index back to 0.
    RestaurarIndice restaurar{IndiceNotaImpressao};
    for (std::size_t i = 0; i < lista.size(); ++i) {
        IndiceNotaImpressao = int(i);
        salvarPDFNota(*lista[i]);
    }
}

void TZEDiNFeDANFeRL::ImprimirDANFEPDF(QIODevice* stream, const nfe::TNFe* nota)
{
    if (!stream)
        throw EZEDiNFeException(QStringLiteral("AStream precisa estar definido"));
    // Each note in turn replaces the stream's content: it ends holding the last one.
    for (const nfe::TNFe* n : notas(nota))
        TfrlDANFeRL::SalvarPDF(Layout(), *this, *n, *stream);
}

// ---- events and voidings -----------------------------------------------------------------------

const nfe::TNFe* TZEDiNFeDANFeRL::notaDoEvento(const nfe::TInfEventoCollectionItem& evento) const
{
    // Reads the component without checking it, so callers must have gone through ComponenteLigado
    // first. With two notes of the same key the first one wins.
    const QString chave = ChaveDoId(QString::fromStdString(evento.InfEvento.chNFe));
    for (const auto& n : ZEDiNFe()->NotasFiscais)
        if (ChaveDaNota(n->NFe) == chave)
            return &n->NFe;
    return nullptr;
}

namespace {

// Gives the operations on events and voidings a reference that cannot be null, or throws before
// anything is printed or written.
TZEDiNFe& ComponenteLigado(const TZEDiNFeDANFeRL& danfe)
{
    if (!danfe.ZEDiNFe())
        throw EZEDiNFeException(QStringLiteral("Componente ZEDiNFe não atribuído"));
    return *danfe.ZEDiNFe();
}

report::PdfInfo InfoEvento(const TZEDiNFeDANFeRL& danfe, const nfe::TNFe* nota, const QString& prefixo,
                           bool formatar)
{
    // An event or voiding may have no note loaded. The PDF then carries only the creator, as title
    // and keywords are built from the note.
    if (!nota) {
        report::PdfInfo info;
        info.creator = QString::fromLatin1(kCriadorPDFNFe);
        return info;
    }
    return TfrlDANFeRL::PreencherDocumentoPDF(danfe, *nota, prefixo, formatar);
}

} // namespace

void TZEDiNFeDANFeRL::ImprimirEVENTO(const nfe::TNFe* nota)
{
    TZEDiNFe& nfe = ComponenteLigado(*this);
    for (const auto& evento : nfe.EventoNFe.Evento) {
        // A given note goes with each event without comparing keys; otherwise the event's own note
        // is looked up and may be null. Each event is a separate job, unlike the notes, which
        // share one.
        const nfe::TNFe* n = nota ? nota : notaDoEvento(evento);
        report::PreparedReport paginas = TfrlDANFeEventoRLRetrato(*this, evento, n);
        ImprimirPaginas(paginas, *this, QStringLiteral("DANFe"));
    }
}

void TZEDiNFeDANFeRL::ImprimirEVENTOPDF(const nfe::TNFe* nota)
{
    TZEDiNFe& nfe = ComponenteLigado(*this);
    setArquivoPDF({});
    for (const auto& evento : nfe.EventoNFe.Evento) {
        const nfe::TNFe* n = nota ? nota : notaDoEvento(evento);
        const QString arquivo = NomeArquivoPDF(SomenteNumeros(QString::fromStdString(evento.InfEvento.Id)) +
                                               QStringLiteral("-procEventoNFe.pdf"));
        // The list takes the name GravarPDF returns, not the one asked for.
        const QString gravado = GravarPDF(
            TfrlDANFeEventoRLRetrato(*this, evento, n), *this, arquivo,
            InfoEvento(*this, n, QStringLiteral("Evento - Nota fiscal nº "), FormatarNumeroDocumento));
        setArquivoPDF(ArquivoPDF().isEmpty() ? gravado : ArquivoPDF() + QStringLiteral("\r\n") + gravado);
    }
}

void TZEDiNFeDANFeRL::ImprimirEVENTOPDF(QIODevice* stream, const nfe::TNFe* nota)
{
    if (!stream)
        throw EZEDiNFeException(QStringLiteral("AStream precisa estar definido"));
    TZEDiNFe& nfe = ComponenteLigado(*this);
    auto gravar = [&](const nfe::TInfEventoCollectionItem& evento, const nfe::TNFe* n) {
        GravarPDF(TfrlDANFeEventoRLRetrato(*this, evento, n), *stream,
                  InfoEvento(*this, n, QStringLiteral("Evento - Nota fiscal nº "), FormatarNumeroDocumento));
    };
    // Leaving here also guarantees that element 0 exists for the last step of this method.
    if (nfe.EventoNFe.Evento.Count() == 0)
        return;
    if (!nota) {
        // Every event in turn, each with its own note when one is loaded.
        for (const auto& evento : nfe.EventoNFe.Evento)
            gravar(evento, notaDoEvento(evento));
        return;
    }
    // With a note given, just one event is written: the first whose key matches, paired with that
    // note.
    const QString chave = ChaveDaNota(*nota);
    for (const auto& evento : nfe.EventoNFe.Evento)
        if (ChaveDoId(QString::fromStdString(evento.InfEvento.chNFe)) == chave) {
            gravar(evento, nota);
            return;
        }
    // No event matches the note, so the first one is written without it, and its PDF information
    // has only the creator.
    gravar(nfe.EventoNFe.Evento[0], nullptr);
}

void TZEDiNFeDANFeRL::ImprimirINUTILIZACAO(const nfe::TNFe* nota)
{
    TZEDiNFe& nfe = ComponenteLigado(*this);
    ImprimirPaginas(TfrmNFeDAInutRLRetrato(*this, nfe.InutNFe, nota), *this, QStringLiteral("DANFe"));
}

namespace {
QString IdDaInutilizacao(const TinutNFe& inutilizacao)
{
    // The digits of the request's Id name the file; when it has none, those of the answer's Id are
    // used.
    const QString id = SomenteNumeros(inutilizacao.Id);
    return id.isEmpty() ? SomenteNumeros(inutilizacao.RetInutNFe.Id) : id;
}
} // namespace

void TZEDiNFeDANFeRL::ImprimirINUTILIZACAOPDF(const nfe::TNFe* nota)
{
    TZEDiNFe& nfe = ComponenteLigado(*this);
    const QString arquivo =
        NomeArquivoPDF(IdDaInutilizacao(nfe.InutNFe) + QStringLiteral("-procInutNFe.pdf"));
    // There is a single voiding, so the name replaces ArquivoPDF instead of being appended, and no
    // clearing is needed beforehand. The note number in the title is always formatted here,
    // whatever FormatarNumeroDocumento says.
    setArquivoPDF(GravarPDF(TfrmNFeDAInutRLRetrato(*this, nfe.InutNFe, nota), *this, arquivo,
                            InfoEvento(*this, nota, QStringLiteral("Inutilização - Nota fiscal nº "), true)));
}

void TZEDiNFeDANFeRL::ImprimirINUTILIZACAOPDF(QIODevice* stream, const nfe::TNFe* nota)
{
    if (!stream)
        throw EZEDiNFeException(QStringLiteral("AStream precisa estar definido"));
    TZEDiNFe& nfe = ComponenteLigado(*this);
    GravarPDF(TfrmNFeDAInutRLRetrato(*this, nfe.InutNFe, nota), *stream,
              InfoEvento(*this, nota, QStringLiteral("Inutilização - Nota fiscal nº "), true));
}
