/*
 * Gives the printouts their common base: the link to a component, default print operations and the
 * texts the layouts place on paper. The link is made and undone through the component's setDANFE,
 * from either side. The print operations throw a "não implementado" error until a printout
 * overrides them, except the cancelled print, which sets a flag and calls the ordinary one. The
 * text helpers read the note and the printout's options without changing them. Item helpers take a
 * zero-based index and give an empty or zero result when it is out of range.
 */
#include "fiscal/nfe/component/danfe_report.h"

#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/dfe/validador.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "fiscal/nfe/component/zedi_nfe.h"

#include <QDateTime>

namespace {

// Clears a flag when the scope ends, also when the print fails.
struct RestaurarCancelada
{
    bool& flag;
    ~RestaurarCancelada() { flag = false; }
};

// Shared bounds check of the item helpers: they test for null instead of each checking the index.
// Negative indexes are refused before the conversion to an unsigned type.
const nfe::TDetCollectionItem* ItemDanfe(const nfe::TNFe& nfe, int item)
{
    if (item < 0 || std::size_t(item) >= nfe.Det.Count())
        return nullptr;
    return &nfe.Det[std::size_t(item)];
}

QString Qs(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

TZEDiDFeDANFeReport::~TZEDiDFeDANFeReport()
{
    // Without this the component would keep a pointer to a destroyed printout and use it at the
    // next print.
    if (componente_)
        componente_->setDANFE(nullptr);
}

void TZEDiDFeDANFeReport::setZEDiNFe(TZEDiDFe* componente)
{
    if (componente == componente_)
        return;
    auto* nfe = dynamic_cast<TZEDiNFe*>(componente);
    // A null componente is a valid request to unlink, so only a non-null one of another type is
    // refused. The throw comes before any change, and the present link survives it.
    if (componente && !nfe)
        throw EZEDiNFeException(QStringLiteral("ZEDiDANFE.NFE deve ser do tipo TZEDiNFe"));
    // Goes through setDANFE instead of assigning componente_ here, so that the component's pointer
    // and this one change together.
    if (nfe)
        nfe->setDANFE(this);
    else if (componente_)
        componente_->setDANFE(nullptr);
}

void TZEDiDFeDANFeReport::NaoImplementado(const char* operacao) const
{
    throw EZEDiNFeException(QString::fromLatin1(operacao) + QStringLiteral(" não implementado em: ") +
                            NomeClasse());
}

void TZEDiDFeDANFeReport::ImprimirDANFE(const nfe::TNFe*)
{
    NaoImplementado("ImprimirDANFE");
}

void TZEDiDFeDANFeReport::ImprimirDANFECancelado(const nfe::TNFe* nota)
{
    // The flag ends up false whatever it was before the call, so a caller that had set it must set
    // it again.
    Cancelada = true;
    RestaurarCancelada restaurar{Cancelada};
    ImprimirDANFE(nota);
}

void TZEDiDFeDANFeReport::ImprimirDANFEResumido(const nfe::TNFe*)
{
    NaoImplementado("ImprimirDANFEResumido");
}

void TZEDiDFeDANFeReport::ImprimirDANFEPDF(const nfe::TNFe*)
{
    NaoImplementado("ImprimirDANFEPDF");
}

void TZEDiDFeDANFeReport::ImprimirDANFEPDF(QIODevice*, const nfe::TNFe*)
{
    NaoImplementado("ImprimirDANFEPDF");
}

void TZEDiDFeDANFeReport::ImprimirDANFEResumidoPDF(const nfe::TNFe*)
{
    NaoImplementado("ImprimirDANFEResumidoPDF");
}

void TZEDiDFeDANFeReport::ImprimirDANFEResumidoPDF(QIODevice*, const nfe::TNFe*)
{
    NaoImplementado("ImprimirDANFEResumidoPDF");
}

void TZEDiDFeDANFeReport::ImprimirEVENTO(const nfe::TNFe*)
{
    NaoImplementado("ImprimirEVENTO");
}

void TZEDiDFeDANFeReport::ImprimirEVENTOPDF(const nfe::TNFe*)
{
    NaoImplementado("ImprimirEVENTOPDF");
}

void TZEDiDFeDANFeReport::ImprimirEVENTOPDF(QIODevice*, const nfe::TNFe*)
{
    NaoImplementado("ImprimirEVENTOPDF");
}

void TZEDiDFeDANFeReport::ImprimirINUTILIZACAO(const nfe::TNFe*)
{
    NaoImplementado("ImprimirINUTILIZACAO");
}

void TZEDiDFeDANFeReport::ImprimirINUTILIZACAOPDF(const nfe::TNFe*)
{
    NaoImplementado("ImprimirINUTILIZACAOPDF");
}

void TZEDiDFeDANFeReport::ImprimirINUTILIZACAOPDF(QIODevice*, const nfe::TNFe*)
{
    NaoImplementado("ImprimirINUTILIZACAOPDF");
}

void TZEDiDFeDANFeReport::ImprimirCupomVerde(const nfe::TNFe*, const QString&)
{
    NaoImplementado("ImprimirCupomVerde");
}

// Works out the PDF's folder from the note at IndiceNotaImpressao. With no component, no notes or
// an index out of range, the path comes back as it was given.
QString TZEDiDFeDANFeReport::AjustarPathPDF(const QString& caminho) const
{
    if (!componente_ || componente_->NotasFiscais.Count() == 0 || IndiceNotaImpressao < 0 ||
        IndiceNotaImpressao >= componente_->NotasFiscais.Count())
        return caminho;
    const nfe::TNFe& nota = componente_->NotasFiscais[IndiceNotaImpressao].NFe;
    TArquivosConfNFe& arquivos = componente_->Configuracoes().Arquivos();
    const nfe::DataHora& d = nota.Ide.dEmi;
    // EmissaoPathNFe chooses the date the folder is built from: the note's issue date, or the
    // moment of printing. A note reprinted a month later can therefore land in another folder when
    // the option is off.
    const QDateTime data = arquivos.EmissaoPathNFe
                               ? QDateTime(QDate(d.ano, d.mes, d.dia), QTime(d.hora, d.minuto, d.segundo))
                               : QDateTime::currentDateTime();
    QString modelo;
    if (nota.Ide.mod == 55)
        modelo = QStringLiteral("NFe");
    else if (nota.Ide.mod == 65)
        modelo = QStringLiteral("NFCe");
    else if (nota.Ide.mod == 0)
        modelo = componente_->GetNomeModeloDFe();
    // The literal depends on the option, but the model is passed to GetPath either way. A code
    // other than 55, 65 or 0 leaves both empty.
    const QString literal = arquivos.AdicionarLiteral ? modelo : QString();
    return arquivos.GetPath(caminho, literal, Qs(nota.Emit.CNPJCPF), Qs(nota.Emit.IE), data, modelo);
}

QString TZEDiDFeDANFeReport::QuebraDeLinha() const
{
    return componente_ ? componente_->Configuracoes().WebServices().QuebradeLinha : QStringLiteral("|");
}

QString TZEDiDFeDANFeReport::SeparadorDetalhamentos() const
{
    return QuebraLinhaEmDetalhamentos ? QStringLiteral("\r\n") : QStringLiteral(" - ");
}

QString TZEDiDFeDANFeReport::Numero(const nfe::Decimal& valor)
{
    // Values go to the mask functions as text with all of Decimal's places, so any reduction of
    // places is left to the mask.
    return QString::fromStdString(valor.formatar(nfe::Decimal::Casas));
}

QString TZEDiDFeDANFeReport::Dinheiro(const nfe::Decimal& valor)
{
    return FormatarComMascara(Numero(valor), QStringLiteral(",0.00"));
}

QString TZEDiDFeDANFeReport::Decimais(const nfe::Decimal& valor, int casas)
{
    return FormatarComMascara(Numero(valor), MascaraDeCasas(casas));
}

QString TZEDiDFeDANFeReport::TextoCodigoProduto(const std::string& cEAN, const std::string& cProd) const
{
    // "SEM GTIN" is what the note carries for a product without a bar code, so it counts as no
    // code and the shop's own product code is printed.
    const QString ean = Qs(cEAN).trimmed();
    if (ImprimeCodigoEan && !ean.isEmpty() && ean != QLatin1String("SEM GTIN"))
        return ean;
    return Qs(cProd).trimmed();
}

QString TZEDiDFeDANFeReport::TextoNomeEmitente(const std::string& xNome, const std::string& xFant) const
{
    return ImprimeNomeFantasia && !xFant.empty() ? Qs(xFant) : Qs(xNome);
}

QString TZEDiDFeDANFeReport::TextoUnidades(const std::string& primeira, const std::string& segunda) const
{
    // The second unit goes on a line of its own, and quantities and unit values break in the same
    // way, so the three columns match line by line: "CX" and "UN" give two lines.
    QString r = Qs(primeira).trimmed();
    if (!Qs(segunda).trimmed().isEmpty())
        r += QStringLiteral("\r\n") + Qs(segunda).trimmed();
    return r;
}

QString TZEDiDFeDANFeReport::TextoQuantidades(const nfe::Decimal& primeira, const nfe::Decimal& segunda) const
{
    QString r = FormatarQuantidade(Numero(primeira), true);
    // The second quantity is printed only when above zero, so a note that leaves it at zero keeps
    // a single line.
    if (segunda.positivo())
        r += QStringLiteral("\r\n") + FormatarQuantidade(Numero(segunda), true);
    return r;
}

QString TZEDiDFeDANFeReport::TextoValoresUnitarios(const nfe::Decimal& primeiro,
                                                   const nfe::Decimal& segundo) const
{
    QString r = FormatarValorUnitario(Numero(primeiro));
    if (segundo.positivo())
        r += QStringLiteral("\r\n") + FormatarValorUnitario(Numero(segundo));
    return r;
}

QString TZEDiDFeDANFeReport::TextoInfAdFisco(const nfe::TNFe& nfe) const
{
    QString texto = Qs(nfe.InfAdic.infAdFisco);
    if (texto.endsWith(QLatin1String("\r\n")))
        texto.chop(2);
    // A separator is needed only if other additional information follows. With "|" as separator
    // and infCpl filled, "Isento" ending in a line break becomes "Isento|"; with nothing after it,
    // it stays "Isento". A text already ending in the separator gets no second one.
    const bool haMais = !nfe.InfAdic.infCpl.empty() || nfe.InfAdic.obsCont.Count() > 0 ||
                        nfe.InfAdic.obsFisco.Count() > 0 || nfe.InfAdic.procRef.Count() > 0;
    if (!texto.isEmpty() && haMais && !texto.endsWith(QuebraDeLinha()))
        texto += QuebraDeLinha();
    return texto;
}

QString TZEDiDFeDANFeReport::TextoCNPJCPF(const std::string& documento) const
{
    if (documento.empty())
        return {};
    // Only the length decides the label: 14 characters is a CNPJ and any other non-empty text is
    // labelled CPF. The leading space lets the result follow other text directly.
    return (documento.size() == 14 ? QStringLiteral(" CNPJ: ") : QStringLiteral(" CPF: ")) +
           FormatarCNPJouCPF(Qs(documento));
}

QString TZEDiDFeDANFeReport::TextoInfAdProd(const nfe::TNFe& nfe, int item) const
{
    const nfe::TDetCollectionItem* det = ItemDanfe(nfe, item);
    if (ExibeInforAdicProduto != infDescricao || !det)
        return {};
    // With "|" as the configured break and line breaks in details off, "Lote 1|Val 2" becomes " -
    // Lote 1 - Val 2". The separator in front lets DescricaoProduto append the text straight after
    // the name.
    QString texto = Qs(det->infAdProd).trimmed();
    // Without a separator in the settings the text has no breaks to turn (an empty one would put
    // a break between every letter).
    if (const QString quebra = QuebraDeLinha(); !quebra.isEmpty())
        texto.replace(quebra, SeparadorDetalhamentos(), Qt::CaseInsensitive);
    if (!texto.isEmpty())
        texto.prepend(SeparadorDetalhamentos());
    return texto;
}

QString TZEDiDFeDANFeReport::TextoPedido(const nfe::TNFe& nfe, int item) const
{
    const nfe::TDetCollectionItem* det = ItemDanfe(nfe, item);
    if (!ImprimeXPedNItemPed || !det || (det->Prod.xPed.empty() && det->Prod.nItemPed.empty()))
        return {};
    QString texto = QStringLiteral(";N.Pedido = ") + Qs(det->Prod.xPed) + QStringLiteral("  N.Item = ") +
                    Qs(det->Prod.nItemPed);
    // The semicolon stands for the separator and is replaced last, so order 123 and item 4 give "
    // - N.Pedido = 123  N.Item = 4". A semicolon inside the order number is replaced too.
    return texto.replace(QLatin1Char(';'), SeparadorDetalhamentos());
}

QString TZEDiDFeDANFeReport::DescricaoProduto(const nfe::TNFe& nfe, int item) const
{
    const nfe::TDetCollectionItem* det = ItemDanfe(nfe, item);
    if (!det)
        return {};
    // No separator is added between the parts, because each optional one brings its own in front
    // and is empty when it does not apply.
    return Qs(det->Prod.xProd) + TextoInfAdProd(nfe, item) + TextoPedido(nfe, item);
}

QString TZEDiDFeDANFeReport::TextoInfCpl(const nfe::TNFe& nfe) const
{
    return Qs(nfe.InfAdic.infCpl);
}

namespace {
template <typename Lista> QString ObservacoesDanfe(const Lista& lista, const QString& quebra)
{
    if (lista.Count() == 0)
        return {};
    QStringList linhas;
    for (const auto& o : lista)
        linhas << Qs(o.xCampo) + QStringLiteral(": ") + Qs(o.xTexto);
    // Closes with a break and a space so the next block starts on a new line: two notes with "|"
    // give "A: x|B: y| ". An empty list gives no text at all, so no stray break is printed.
    return linhas.join(quebra) + quebra + QLatin1Char(' ');
}
} // namespace

QString TZEDiDFeDANFeReport::TextoObsCont(const nfe::TNFe& nfe) const
{
    return ImprimeInfContr ? ObservacoesDanfe(nfe.InfAdic.obsCont, QuebraDeLinha()) : QString();
}

QString TZEDiDFeDANFeReport::TextoObsFisco(const nfe::TNFe& nfe) const
{
    // Unlike the taxpayer's notes, these do not depend on ImprimeInfContr.
    return ObservacoesDanfe(nfe.InfAdic.obsFisco, QuebraDeLinha());
}

QString TZEDiDFeDANFeReport::TextoProcRef(const nfe::TNFe& nfe) const
{
    if (nfe.InfAdic.procRef.Count() == 0)
        return {};
    QStringList linhas;
    for (const auto& p : nfe.InfAdic.procRef)
        linhas << QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: ") + Qs(p.nProc) +
                      QStringLiteral(" - ORIGEM: ") + Qs(nfe::IndProcToDescStr(p.indProc));
    return linhas.join(QuebraDeLinha()) + QuebraDeLinha() + QLatin1Char(' ');
}

QString TZEDiDFeDANFeReport::TextoValorTotalItem(const nfe::Decimal& vProd, const nfe::Decimal& vDesc) const
{
    return Dinheiro(ImprimeTotalLiquido ? vProd - vDesc : vProd);
}

QString TZEDiDFeDANFeReport::TextoCSTCSOSN(nfe::TCRT crt, TpcnCSOSNIcms csosn, TpcnCSTIcms cst) const
{
    // Simples Nacional and MEI issuers show the CSOSN, unless the item carries CST 02, 15, 53 or
    // 61, which is then shown in its place. Issuers under other regimes show the CST.
    const bool simples = crt == nfe::crtSimplesNacional || crt == nfe::crtMEI;
    if (simples && cst != cst02 && cst != cst15 && cst != cst53 && cst != cst61)
        return CSOSNIcmsToStr(csosn);
    return CSTICMSToStr(cst);
}

QString TZEDiDFeDANFeReport::TextoTributosItem(const nfe::Decimal& valor) const
{
    // With the option off the column shows a formatted zero, not a blank.
    return Dinheiro(ExibeTotalTributosItem ? valor : nfe::Decimal());
}

// With ExibeICMSDesoneradoComoDesconto on, a discount of 10 and a relieved ICMS of 5 give 15; with
// it off, 10. ValorLiquidoItem subtracts this same figure.
nfe::Decimal TZEDiDFeDANFeReport::DescontoItem(const nfe::TNFe& nfe, int item) const
{
    const nfe::TDetCollectionItem* det = ItemDanfe(nfe, item);
    if (!det)
        return {};
    nfe::Decimal desconto = det->Prod.vDesc;
    if (ExibeICMSDesoneradoComoDesconto)
        desconto += det->Imposto.ICMS.vICMSDeson;
    return desconto;
}

nfe::Decimal TZEDiDFeDANFeReport::ValorLiquidoItem(const nfe::TNFe& nfe, int item, int parcelas) const
{
    const nfe::TDetCollectionItem* det = ItemDanfe(nfe, item);
    if (!det)
        return {};
    nfe::Decimal valor = det->Prod.vProd;
    // parcelas is a set of bits, each adding one adjustment. For a product of 100 with discount
    // 10, other expenses 5, freight 8 and insurance 2, plDesconto with plOutros gives 95, and
    // adding a freight bit gives 105.
    if (parcelas & plDesconto)
        valor = valor - DescontoItem(nfe, item);
    if (parcelas & plOutros)
        valor += det->Prod.vOutro;
    // The two freight bits are tested together, so freight and insurance are added once even when
    // both are set.
    if (parcelas & (plFreteSeguro | plFreteSeguroAlternativo))
        valor += det->Prod.vFrete + det->Prod.vSeg;
    return valor;
}

nfe::Decimal TZEDiDFeDANFeReport::DescontoTotal(const nfe::TNFe& nfe) const
{
    // Taken from the note's totals, not summed from the items. It obeys the same option as
    // DescontoItem, so both must change together or the items and the total would show discounts
    // of different kinds.
    nfe::Decimal desconto = nfe.Total.ICMSTot.vDesc;
    if (ExibeICMSDesoneradoComoDesconto)
        desconto += nfe.Total.ICMSTot.vICMSDeson;
    return desconto;
}
