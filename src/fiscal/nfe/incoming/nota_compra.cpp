#include "fiscal/nfe/incoming/nota_compra.h"

#include "core/text/conversoes.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/nfe/component/zedi_nfe.h"

#include <QDate>
#include <QFile>
#include <exception>

namespace {

// The layout numbers a note's items from 1 to 990.
constexpr std::size_t MaximoItensNota = 990;

// The narrowest columns the purchase writes: amounts and quantities into payables of ten integer
// digits, rates into item columns of nine.
const nfe::Decimal LimiteValor(10'000'000'000LL);
const nfe::Decimal LimiteTaxa(1'000'000'000LL);

bool DataValida(const nfe::DataHora& d)
{
    return QDate(d.ano, d.mes, d.dia).isValid();
}

bool NotaUtilizavel(TZEDiNFe& componente, QString& erro)
{
    if (componente.NotasFiscais.Count() == 0) {
        erro = QStringLiteral("o arquivo não contém uma NF-e");
        return false;
    }
    const nfe::TNFe& nota = componente.NotasFiscais[0].NFe;
    // A document the reader did not recognise comes back as an empty note: nothing of it may
    // become a purchase.
    if (ChaveDaNota(nota).isEmpty()) {
        erro = QStringLiteral("o arquivo não foi lido como uma NF-e (sem chave de acesso)");
        return false;
    }
    if (nota.Det.Count() == 0) {
        erro = QStringLiteral("a NF-e não tem itens");
        return false;
    }
    if (nota.Det.Count() > MaximoItensNota) {
        erro = "a NF-e tem " + QString::number(nota.Det.Count()) + " itens, mais que os " +
               QString::number(MaximoItensNota) + " que uma NF-e pode ter";
        return false;
    }
    return true;
}

} // namespace

bool CarregarNotaCompra(TZEDiNFe& componente, const QString& arquivo, QString& erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("não foi possível ler o arquivo ") + arquivo;
        return false;
    }
    return CarregarNotaCompraTexto(componente, QString::fromUtf8(f.readAll()), erro);
}

bool CarregarNotaCompraTexto(TZEDiNFe& componente, const QString& xml, QString& erro)
{
    componente.NotasFiscais.Clear();
    try {
        componente.NotasFiscais.LoadFromString(xml, false);
    } catch (const std::exception& e) {
        componente.NotasFiscais.Clear();
        erro = QString::fromUtf8(e.what());
        return false;
    }
    if (!NotaUtilizavel(componente, erro)) {
        componente.NotasFiscais.Clear();
        return false;
    }
    return true;
}

QString ValoresInvalidosNota(const nfe::TNFe& nota, bool comParcelas)
{
    struct Valor
    {
        const char* campo;
        const nfe::Decimal& valor;
        bool taxa = false;
    };
    const auto conferir = [](std::initializer_list<Valor> valores, const QString& onde) -> QString {
        for (const Valor& v : valores)
            if (v.valor < nfe::Decimal() || v.valor >= (v.taxa ? LimiteTaxa : LimiteValor))
                return ", o valor de " + QString::fromLatin1(v.campo) + " " + onde + " [" +
                       TextoNota(v.valor) +
                       "] não pode ser lançado (negativo ou grande demais), verifique o XML!";
        return {};
    };
    if (!DataValida(nota.Ide.dEmi))
        return ", a data de emissão da nota [" + QString::fromStdString(nota.Ide.dEmi.data()) +
               "] não é uma data válida, verifique o XML!";
    const nfe::TICMSTot& t = nota.Total.ICMSTot;
    if (QString erro = conferir({{"vBC", t.vBC},
                                 {"vICMS", t.vICMS},
                                 {"vBCST", t.vBCST},
                                 {"vST", t.vST},
                                 {"vII", t.vII},
                                 {"vOutro", t.vOutro},
                                 {"vFrete", t.vFrete},
                                 {"vNF", t.vNF}},
                                "da nota");
        !erro.isEmpty())
        return erro;
    int n = 0;
    for (const nfe::TDetCollectionItem& det : nota.Det) {
        const nfe::TProd& p = det.Prod;
        const nfe::TICMS& icms = det.Imposto.ICMS;
        if (QString erro = conferir({{"qCom", p.qCom},
                                     {"vUnCom", p.vUnCom},
                                     {"vProd", p.vProd},
                                     {"vDesc", p.vDesc},
                                     {"vFrete", p.vFrete},
                                     {"vBC", icms.vBC},
                                     {"pICMS", icms.pICMS, true},
                                     {"vICMS", icms.vICMS},
                                     {"pRedBC", icms.pRedBC, true},
                                     {"vBCST", icms.vBCST},
                                     {"pICMSST", icms.pICMSST, true},
                                     {"vICMSST", icms.vICMSST},
                                     {"pRedBCST", icms.pRedBCST, true},
                                     {"pMVAST", icms.pMVAST, true},
                                     {"pIPI", det.Imposto.IPI.pIPI, true},
                                     {"vIPI", det.Imposto.IPI.vIPI}},
                                    "do item " + QString::number(++n));
            !erro.isEmpty())
            return erro;
    }
    if (!comParcelas)
        return {};
    for (std::size_t p = 0; p < nota.Cobr.dup.Count(); ++p) {
        const auto& dup = nota.Cobr.dup[p];
        const QString parcela = "da parcela " + QString::number(p + 1);
        // A due date is optional; one that is given must be a day of the calendar.
        if (!dup.dVenc.vazia() && !DataValida(dup.dVenc))
            return ", o vencimento " + parcela + " [" + QString::fromStdString(dup.dVenc.data()) +
                   "] não é uma data válida, verifique o XML!";
        if (QString erro = conferir({{"vDup", dup.vDup}}, parcela); !erro.isEmpty())
            return erro;
    }
    return {};
}

bool ChaveAcessoValida(const QString& chave)
{
    if (chave.size() != 44)
        return false;
    // The issuer's places of the key (7 to 18) hold the letters of an alphanumeric CNPJ; every
    // other place is a digit.
    for (qsizetype i = 0; i < chave.size(); ++i) {
        const QChar c = chave.at(i);
        const bool letraDoEmitente = i >= 6 && i < 18 && c >= u'A' && c <= u'Z';
        if (!(c >= u'0' && c <= u'9') && !letraDoEmitente)
            return false;
    }
    return true;
}

QString ChaveDaNota(const nfe::TNFe& nota)
{
    const QString chave = ChaveDoId(Texto(nota.infNFe.Id));
    return ChaveAcessoValida(chave) ? chave : QString();
}

double ValorNota(const nfe::Decimal& d)
{
    return std::stod(d.formatar(d.casasUsadas()));
}

QString TextoNota(const nfe::Decimal& d)
{
    return QString::fromStdString(d.formatar(d.casasUsadas())).replace('.', ',');
}

QString Texto(const std::string& s)
{
    return QString::fromStdString(s);
}

QString DocumentoFormatado(const QString& documento)
{
    QString d = CnpjSemMascara(documento);
    if (d.size() <= 11) {
        d = d.rightJustified(11, '0');
        return d.left(3) + "." + d.mid(3, 3) + "." + d.mid(6, 3) + "-" + d.mid(9, 2);
    }
    return ChaveFornecedor(d);
}

QString ChaveFornecedor(const QString& documento)
{
    // An alphanumeric CNPJ keeps its letters: its digits alone would name another supplier, or
    // read as a CPF.
    const QString d = CnpjSemMascara(documento).rightJustified(14, '0');
    return d.left(8) + "/" + d.mid(8, 4) + "-" + d.mid(12, 2);
}
