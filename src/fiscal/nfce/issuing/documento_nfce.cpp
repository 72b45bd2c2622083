#include "fiscal/nfce/issuing/documento_nfce.h"

#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/impostos_movimento.h"
#include "core/services/mensagem.h"
#include "core/session/agora_servidor.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/dfe/issuing/ibptax.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfce/issuing/preparo_emissao_nfce.h"
#include "fiscal/nfce/issuing/referencias_nfce.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"

#include <QDate>
#include <QLocale>
#include <QRandomGenerator>
#include <QTime>
#include <functional>

namespace {

Connection& RedeDocumentoNFCe()
{
    return QvDbGlobal().Rede;
}

QString CampoDocumentoNFCe(Dataset& ds, const char* nome)
{
    return TextoCampo(ds, QString::fromLatin1(nome));
}

QString MilharesDuasCasas(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

// The note number as the movement keeps it: six digits with leading zeros, plain from a million.
QString NumeroNotaMovimento(qint64 numero)
{
    return numero < 1000000 ? ZerosEsquerda(numero, 6) : QString::number(numero);
}

// The loader's refusals are told in red, as every refusal of the form.
QString RecadoNFCe(const QString& texto)
{
    return MostrarMensagem(NomeUsuario + texto, "Atenção", "OK", {.cor = Vermelho});
}

bool EdicaoEntre(const QString& lista)
{
    return lista.toUpper().contains(EstadoVariaveis().SistemaAtivo.trimmed().toUpper()) &&
           !EstadoVariaveis().SistemaAtivo.trimmed().isEmpty();
}

const QString EdicoesNFCeFinalVenda =
    QStringLiteral("Pet,Frente de Caixa,Zefra,Otica,Oficina,Dezoviv,Tarvel");

// The transport weights the silent loader writes once it has read the sale's items, with this
// machine's row as the movement's reading brought it.
struct TransporteAdiadoNFCe
{
    bool Adiado = false;
    std::optional<TransporteNFCe> Linha;
};

// What both loaders share: the header, company, recipient, freight and authorised parties.
// `visivel` is the visible loader's way at each point where the two differ.
// `comVenda`: the reading of the movement carries too what the sale's reading that follows would
// read alike on every row (DocumentoNFCe::DocumentoVendaLido); the items' transport weights are then
// left to be written from the sale's items (`transporte`).
CargaNFCe LerDocumento(DocumentoNFCe& doc, const QString& empresa, const QString& numero,
                       const QString& cliente, const QString& ordem, const QString& observacao,
                       const VendaCaixaNFCe& caixa, bool visivel, bool comVenda = false,
                       TransporteAdiadoNFCe* transporteAdiado = nullptr)
{
    doc.Tabela = TabelaDocumentoNFCe(numero);
    doc.Empresa = empresa;
    doc.Numero = numero;
    doc.Cliente = cliente;
    const QString onde = " where numero=" + ColocarAspas(numero) + " and  empresa=" + ColocarAspas(empresa);

    // What an earlier load and preparation read is stale for the movement loaded now.
    doc.PreparoLido.reset();
    doc.VendaCarregada.reset();
    doc.DocumentoVendaLido.reset();
    doc.Ordem = ordem;
    // Recipient: a supplier for the entry and supplier documents, else a customer.
    const bool fornecedor = QString("FR,DF,CP,EI,CC,DF").contains(numero.left(2)) && numero.size() >= 2;
    ContextoNFCe& p = doc.Partes;
    // The header with the number of the note recorded for it (null without a row), the items'
    // freight and weights, the company, its fiscal settings and the recipient, in one reading.
    const JuncaoPartesNFCe partes = LeituraPartesNFCe(empresa, cliente, fornecedor, p.IdEmpresa);
    QStringList cabecalho;
    for (const QString& coluna :
         QStringLiteral("recno,empresa,data,numero,natureza,nf,emissao,observacao,"
                        "acrescimototal,maquina,importacao,modelo,vendedor,destinatario,"
                        "cNF,serie")
             .split(','))
        cabecalho << "h." + coluna;
    if (!visivel)
        cabecalho << QStringLiteral("h.totaltroca");
    const QString fretedositens =
        ",(select sum(valorfrete) from " + doc.Tabela + "det where Numero=" + ColocarAspas(numero) +
        " and tipo<>'R' and (empresa=" + ColocarAspas(empresa) + " or empresa is null)) fretedositens";
    const QString colunas =
        cabecalho.join(',') +
        ",(select coalesce(notafiscal,'') from danfe where empresa=" + ColocarAspas(empresa) +
        " and numero=" + ColocarAspas(numero) + " and tiponfcnfe='NFC' limit 1) notadanfe" + fretedositens +
        "," + ColunaItensTransporteNFCe(doc.Tabela, empresa, numero) + " itenstransporte" + partes.Colunas;
    // With the sale's columns the note recorded comes from the row they join, and the items'
    // weights with the sale's items.
    const QString comAVenda = cabecalho.join(',') +
                              ",if(vdanfe.recno is null,null,coalesce(vdanfe.notafiscal,'')) notadanfe" +
                              fretedositens + partes.Colunas;
    const QString origem = " from " + doc.Tabela + " h" + partes.Juncoes;
    const QString ondeTabela =
        " where h.numero=" + ColocarAspas(numero) + " and h.empresa=" + ColocarAspas(empresa);
    // The silent loader reads with it this machine's transport row (where it is on the same base)
    // and the issuer's city code, kept prepared on the server as it runs for every sale; a statement
    // the server refuses (a table missing) is read as the visible loader reads.
    // Only the columns the note takes of the row, while this machine's table has them all.
    bool transporteInteiro = false;
    std::optional<LeituraTransporteNFCe> transporte = visivel ? std::nullopt : JuntarTransporteNFCe(true);
    Dataset mov;
    bool comExtras = !visivel && !RedeDocumentoNFCe().inTransaction();
    comVenda = comVenda && comExtras && doc.Tabela == "venda";
    if (comVenda)
        doc.Partes.ChaveDestinatario = ChaveDestinatarioNFCe(cliente);
    // The sale's columns take the company and the partner from the parties' rows where those are
    // joined by the same keys.
    const bool partesJuntadas = !fornecedor && cliente == ChaveDestinatarioNFCe(cliente);
    // The reading with the sale's columns carries too the shop's option of the salesperson in the
    // observations, as ConfigAtiva would read it next.
    const QString opcaoVendedor = QStringLiteral("nfeexibirvendedorobs");
    const QString colunaVendedor = QStringLiteral("opcao_vendedorobs");
    QString colunasVenda = comVenda ? "," + SqlStatusConfigRede(opcaoVendedor) + " " + colunaVendedor + "," +
                                          ColunasDocumentoVendaMovimentoNFCe(doc, partesJuntadas)
                                    : QString();
    QString juncoesVenda = comVenda ? JuncoesDocumentoVendaMovimentoNFCe(doc, partesJuntadas) : QString();
    const std::function<bool()> ler = [&]() -> bool {
        if (comExtras) {
            try {
                // One row of the movement with single rows joined to it: each joined once, row by
                // row, without the buffers the server would fill for the rows it joins by no index
                // (this machine's transport row, the shop's defaults).
                ResultSet r = RedeDocumentoNFCe().queryKept(
                    "set statement join_cache_level=0 for select " + (comVenda ? comAVenda : colunas) +
                    ColunaCidadeEmitenteNFCe() + (transporte ? transporte->Colunas : QString()) +
                    colunasVenda + origem + JuncaoCidadeEmitenteNFCe() +
                    (transporte ? transporte->Juncao : QString()) + juncoesVenda + ondeTabela);
                // The sale's columns are the reading's last.
                doc.DocumentoVendaLido.reset();
                if (comVenda && !r.rows.empty()) {
                    const size_t quantas = QuantasColunasDocumentoVendaMovimentoNFCe(doc);
                    ResultSet venda;
                    venda.columns.assign(r.columns.end() - std::ptrdiff_t(quantas), r.columns.end());
                    venda.rows.emplace_back(r.rows.front().end() - std::ptrdiff_t(quantas),
                                            r.rows.front().end());
                    doc.DocumentoVendaLido = std::move(venda);
                }
                mov.close();
                mov.open(std::move(r));
                return true;
            } catch (const SqlError& e) {
                // Read again with this machine's whole row (its table without a column the note
                // takes, left empty as LerTransporteNFCe leaves it), then without the sale's
                // columns (one of their tables missing), and then without the extras either.
                doc.DocumentoVendaLido.reset();
                if (transporte && !transporteInteiro && e.isUnknownColumn()) {
                    transporteInteiro = true;
                    transporte = JuntarTransporteNFCe(false);
                    return ler();
                }
                if (comVenda) {
                    comVenda = false;
                    colunasVenda.clear();
                    juncoesVenda.clear();
                    return ler();
                }
                comExtras = false;
            }
        }
        return AbrirSql(mov, &RedeDocumentoNFCe(), "select " + colunas + origem + ondeTabela);
    };
    const bool temMovimento = ler() && !mov.isEmpty();
    // The items' quantity and weights into this machine's transport row, the movement found or not.
    std::optional<TransporteNFCe> linhaTransporte;
    if (comExtras && transporte && temMovimento)
        linhaTransporte = TransporteDaLeituraNFCe(mov);
    doc.TransporteCarregado.reset();
    if (doc.DocumentoVendaLido && transporteAdiado) {
        *transporteAdiado = {true, std::move(linhaTransporte)};
    } else {
        const QString itensTransporte = temMovimento ? CampoDocumentoNFCe(mov, "itenstransporte") : QString();
        doc.TransporteCarregado =
            GravarPesosTransporteNFCe(doc.Tabela, empresa, numero, temMovimento ? &itensTransporte : nullptr,
                                      linhaTransporte ? &*linhaTransporte : nullptr);
    }
    if (visivel)
        doc.TransporteCarregado.reset();
    if (!temMovimento)
        return CargaNFCe::NaoEncontrada;

    const EmissaoMovimentoNFCe emissao = EmissaoDoMovimentoNFCe(CampoDocumentoNFCe(mov, "emissao"));
    doc.DataSaida = emissao.data;
    doc.DataHoraEmissao = emissao.dataHora;
    doc.Observacoes.clear();
    if (!CampoDocumentoNFCe(mov, "observacao").isEmpty())
        doc.Observacoes << CampoDocumentoNFCe(mov, "observacao");
    // An option a read in scope gave wins, as in ConfigAtiva; else the reading's own, where it
    // carried it.
    std::optional<bool> vendedorNasObservacoes = ConfigLidaRede(opcaoVendedor);
    if (!vendedorNasObservacoes && comVenda && mov.findField(colunaVendedor))
        vendedorNasObservacoes = mov.fieldByName(colunaVendedor).asString() == QLatin1String("T");
    if (vendedorNasObservacoes ? *vendedorNasObservacoes : ConfigAtiva(opcaoVendedor)) {
        const QString vendedor = CampoDocumentoNFCe(mov, "vendedor");
        doc.Observacoes << "Vendedor:" + vendedor + " Tel:" +
                               PrimeiroCampoSql("select fonecomercial from vendedor where nome=" +
                                                    ColocarAspas(vendedor),
                                                &RedeDocumentoNFCe());
    }

    // The movement follows the number of the note recorded for it.
    if (!mov.fieldByName("notadanfe").isNull()) {
        const QString seis =
            ZerosEsquerda(SomenteNumeros(CampoDocumentoNFCe(mov, "notadanfe")).toLongLong(), 6);
        if (CampoDocumentoNFCe(mov, "nf") != seis) {
            ExecutaSql("update " + doc.Tabela + " set nf=" + ColocarAspas(seis) + onde, &RedeDocumentoNFCe());
            ler();
        }
    }
    if (visivel)
        doc.Observacoes << observacao;

    doc.Recno = mov.fieldByName("recno").asInteger();
    doc.Maquina = CampoDocumentoNFCe(mov, "maquina");
    doc.NumeroNF = CampoDocumentoNFCe(mov, "nf");
    doc.Cfop = CampoDocumentoNFCe(mov, "natureza");
    doc.Modelo = CampoDocumentoNFCe(mov, "modelo").trimmed();
    doc.Serie = CampoDocumentoNFCe(mov, "serie").trimmed();
    const qint64 cnf = CampoDocumentoNFCe(mov, "cNF").trimmed().toLongLong();
    doc.CodigoNumericoGravado.reset();
    if (!visivel)
        doc.CodigoNumericoGravado = CampoDocumentoNFCe(mov, "cNF");
    doc.CodigoNumerico =
        QString::number(cnf > 0 ? cnf : QRandomGenerator::global()->bounded(qint64(0), qint64(99999999)));
    doc.AcrescimoTotal = MilharesDuasCasas(mov.fieldByName("acrescimototal").asFloat());
    doc.Importacao = MilharesDuasCasas(mov.fieldByName("importacao").asFloat());
    if (!visivel)
        doc.CreditoTroca = mov.fieldByName("totaltroca").asFloat();
    doc.ItensImportacao = QStringList{"CP", "CC", "DF"}.contains(numero.left(2));

    // Issuer.
    // Only the silent loader hands the company's options on: the visible one's form may stay open
    // a long while.
    QHash<QString, QString> opcoesEmpresa;
    const bool temEmpresa = EmitenteDaLeituraNFCe(p, mov, &opcoesEmpresa, comExtras);
    doc.EmpresaCarregada.reset();
    if (!visivel && temEmpresa)
        doc.EmpresaCarregada = std::move(opcoesEmpresa);
    // The company's regime and emission form decide the note's tax groups and contingency fields.
    const ConfigFiscal fiscal = ConfigFiscalDaLeituraNFCe(mov, p.IdEmpresa);
    p.Crt = fiscal.crt.isEmpty() ? QStringLiteral("3") : fiscal.crt;
    p.AmbienteNFCe = fiscal.nfce.ambiente.toInt();
    p.FormaEmissaoNFCe = fiscal.nfce.formaEmissao.toInt();
    p.MotivoContingencia = fiscal.nfce.motivoContingencia;
    p.DataHoraContingencia = fiscal.nfce.dataHoraContingencia;
    p.LeitoresXml.removeAll(QString());
    doc.NcmPadraoCarregado.reset();
    if (!visivel)
        doc.NcmPadraoCarregado = fiscal.ncmPadraoVenda;

    // Recipient.
    const QString chave = ChaveDestinatarioNFCe(cliente);
    p.ChaveDestinatario = chave;
    const bool achado = DestinatarioDaLeituraNFCe(p, mov, fornecedor);
    p.ChaveDestinatario = chave;
    static const QStringList comOficina{"Mercado", "Pet",     "Frente de Caixa", "Zefra",
                                        "Otica",   "Oficina", "Dezoviv",         "Tarvel"};
    static const QStringList semOficina{"Mercado", "Pet",     "Frente de Caixa", "Zefra",
                                        "Otica",   "Dezoviv", "Tarvel"};
    if (visivel) {
        if (!fornecedor && achado)
            CpfConsumidorNFCe(p, doc.Tabela, empresa, numero, caixa, comOficina);
        else if (!achado)
            CpfConsumidorNFCe(p, doc.Tabela, empresa, numero, caixa, semOficina);
    } else if (!fornecedor) {
        CpfConsumidorNFCe(p, doc.Tabela, empresa, numero, caixa, semOficina);
    }
    const QString destinatario = CampoDocumentoNFCe(mov, "destinatario");
    // The letters of an alphanumeric CNPJ kept on the movement are part of it.
    if (!destinatario.trimmed().isEmpty() && p.CpfDestinatario.trimmed().isEmpty())
        p.CpfDestinatario = CnpjSemMascara(destinatario);
    if (p.NomeDestinatario.trimmed().isEmpty())
        p.NomeDestinatario = cliente;
    if (p.FantasiaDestinatario.trimmed().isEmpty())
        p.FantasiaDestinatario = cliente;

    // Freight of the items.
    const double frete = TextoParaValor(CampoDocumentoNFCe(mov, "fretedositens"));
    doc.FreteValor = MilharesDuasCasas(frete);
    doc.FreteSomenteLeitura = frete > 0;
    doc.Exportacao = doc.Cfop.startsWith('7');
    return CargaNFCe::Carregada;
}

TotaisImpostos CalcularImpostosDocumento(DocumentoNFCe& doc)
{
    doc.HoraSaida = QTime::currentTime().toString("hh:mm");
    return CalcularImpostosNotaFiscal(doc.Tabela + "det", doc.Partes.ChaveDestinatario, doc.Empresa,
                                      doc.Numero, TextoGeral(TextoParaValor(doc.AcrescimoTotal)),
                                      TextoGeral(TextoParaValor(doc.Importacao)), {});
}

} // namespace

QString TabelaDocumentoNFCe(const QString& numero)
{
    // A quote the cash desk names "DAV" is a row of `os` too: it hands such numbers over with that
    // table, and looked for in `venda` the movement would not be found and the note not issued.
    return numero.contains("OS") || numero.startsWith("DAV") ? QStringLiteral("os") : QStringLiteral("venda");
}

CargaNFCe MostrarDocumentoNFCe(DocumentoNFCe& doc, const QString& empresa, const QString& numero,
                               const QString& cliente, const QString& ordem, const QString& observacao,
                               const QString& chamador, const VendaCaixaNFCe& caixa)
{
    // The approximate-tax table of the company's state (the import keeps the state it loaded and
    // reloads only for another).
    const QString uf =
        PrimeiroCampoSql("select siglaestado from empresa where descricao=" + ColocarAspas(empresa),
                         &RedeDocumentoNFCe())
            .trimmed()
            .toUpper();
    if (!uf.isEmpty())
        ImportarTabelaIBPTax(uf);

    const CargaNFCe lido = LerDocumento(doc, empresa, numero, cliente, ordem, observacao, caixa, true);
    if (lido != CargaNFCe::Carregada)
        return lido;

    if (chamador.compare("EstoqueSaida", Qt::CaseInsensitive) == 0)
        doc.PreviaRecibo = true;
    else if (EdicaoEntre(EdicoesNFCeFinalVenda))
        doc.PreviaRecibo = !ConfigLocalAtiva("emitirnfcefinalvenda");
    else
        doc.PreviaRecibo = true;
    LerConfigFiscalNFCe(empresa);

    // A note already recorded for the movement in another model blocks the NFC-e.
    const QString xml = PrimeiroCampoSql("select xmlx from danfe where empresa=" + ColocarAspas(empresa) +
                                             " and numero=" + ColocarAspas(numero) + " and tiponfcnfe='NFC'",
                                         &RedeDocumentoNFCe());
    const QString modeloXml = ExtrairEntreTags(xml, "<mod>", "</mod>");
    if (!xml.isEmpty() && modeloXml != "65") {
        RecadoNFCe(
            ", impossivél gerar a NFCe modelo 65 pois este movimento está associado ao xml de modelo " +
            modeloXml + ", impossível gerar a nota!");
        return CargaNFCe::XmlDeOutroModelo;
    }
    if (!doc.Modelo.isEmpty() && doc.Modelo != "65") {
        RecadoNFCe(", para esta opção somente será possível gerar notas de modelo 65, volte ao movimento e "
                   "verifique!");
        return CargaNFCe::ModeloDiferente;
    }
    const QString onde = " where empresa =" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);
    bool problema = false;
    if (doc.Serie.isEmpty()) {
        const QString serie =
            PrimeiroCampoSql("select serienotafiscal from empresa where descricao=" + ColocarAspas(empresa),
                             &RedeDocumentoNFCe())
                .trimmed();
        if (!serie.isEmpty()) {
            ExecutaSql("update " + doc.Tabela + " set serie=" + ColocarAspas(serie) + onde,
                       &RedeDocumentoNFCe());
            doc.Serie = serie;
        } else {
            RecadoNFCe(
                ", é necessário definir na configuração de empresa a série da nota para que seja "
                "preenchido automaticamente, caso isso não seja feito a mensagem continuará aparecendo. "
                "Ou defina a série antes de gerar a nota!");
            problema = true;
        }
    }

    CalcularImpostosDocumento(doc);

    // The movement follows the random code and number of the note recorded for it.
    // Both are read from the note's key, which is what SEFAZ knows the note by (a note's cNF
    // element may hold a placeholder that never reached the key); a note without a key yet gives
    // its cNF and nNF elements. A note without a random code changes nothing.
    if (!xml.isEmpty()) {
        const QString chave = ChaveDoXmlNFCe(xml);
        const qint64 cnf = chave.isEmpty() ? ExtrairEntreTags(xml, "<cNF>", "</cNF>").toLongLong()
                                           : CodigoNumericoDaChaveNFCe(chave);
        if (cnf > 0) {
            const QString recno = ColocarAspas(QString::number(doc.Recno));
            if (QString::number(cnf) != doc.CodigoNumerico.trimmed()) {
                doc.CodigoNumerico = QString::number(cnf);
                ExecutaSql("update " + doc.Tabela + " set cnf=" + ColocarAspas(doc.CodigoNumerico) +
                               " where recno=" + recno,
                           &RedeDocumentoNFCe());
            }
            const qint64 nnf = chave.isEmpty() ? ExtrairEntreTags(xml, "<nNF>", "</nNF>").toLongLong()
                                               : NumeroDaChaveNFCe(chave);
            if (nnf != doc.NumeroNF.toLongLong()) {
                doc.NumeroNF = NumeroNotaMovimento(nnf);
                ExecutaSql("update " + doc.Tabela + " set nf=" + ColocarAspas(doc.NumeroNF) +
                               " where recno=" + recno,
                           &RedeDocumentoNFCe());
            }
        }
    }

    if (problema) {
        RecadoNFCe(
            ", foi encontrado problemas com a configuração não será possivél gerar a nota, verifique e "
            "volte a tentar! Segue número do movimento gerado: " +
            numero);
        return CargaNFCe::ProblemaConfiguracao;
    }
    return CargaNFCe::Carregada;
}

DestinoCargaNFCe DestinoDaCargaNFCe(const QString& chamador, bool mostrarModal)
{
    if (chamador.compare("NotaFiscalEletronicaConsumidor", Qt::CaseInsensitive) == 0 ||
        chamador.compare("EstoqueSaida", Qt::CaseInsensitive) == 0)
        return DestinoCargaNFCe::ChamadorMostra;
    if (chamador.compare("CxNotaFiscal", Qt::CaseInsensitive) == 0 ||
        (EdicaoEntre(EdicoesNFCeFinalVenda) && ConfigLocalAtiva("emitirnfcefinalvenda")))
        return DestinoCargaNFCe::EnviarAgora;
    return mostrarModal ? DestinoCargaNFCe::MostrarModal : DestinoCargaNFCe::Nada;
}

QString ChaveDestinatarioNFCe(const QString& cliente)
{
    QString chave = cliente.trimmed();
    if (const qsizetype e = cliente.indexOf('&'); e >= 0)
        chave = cliente.left(e) + "%" + cliente.mid(e + 1).left(200);
    return chave;
}

CargaNFCe CarregarDocumentoNFCe(DocumentoNFCe& doc, const QString& empresa, const QString& numero,
                                const QString& cliente, const QString& ordem, const VendaCaixaNFCe& caixa,
                                bool lerVenda)
{
    // What the sale's tax computation and its payments will read goes to the server now, to be
    // read there while the movement is.
    if (lerVenda)
        LerAdianteVendaNFCe(empresa, numero, cliente, ordem);
    TransporteAdiadoNFCe transporte;
    const CargaNFCe lido =
        LerDocumento(doc, empresa, numero, cliente, ordem, {}, caixa, false, lerVenda, &transporte);
    if (lido != CargaNFCe::Carregada)
        return lido;
    // Computed on every load: a figure of an earlier load is never taken for this one's.
    std::optional<std::vector<ItemTransporteNFCe>> itensTransporte;
    doc.ImpostosCalculados =
        lerVenda ? CalcularImpostosDaVendaNFCe(doc, transporte.Adiado ? &itensTransporte : nullptr)
                 : std::nullopt;
    if (transporte.Adiado)
        doc.TransporteCarregado = GravarPesosTransporteNFCe(doc.Tabela, empresa, numero,
                                                            itensTransporte ? &*itensTransporte : nullptr,
                                                            transporte.Linha ? &*transporte.Linha : nullptr);
    if (!doc.ImpostosCalculados)
        doc.ImpostosCalculados = CalcularImpostosDocumento(doc);
    return lido;
}

void NumeroVN(const QString& xml, const QString& arquivoTabela, QString& numero)
{
    const QString linha = xml.section('\n', 0, 0);
    QString coluna, valor;
    if (const qsizetype i = linha.indexOf("<dest><CNPJ>"); i >= 0) {
        const QString d = linha.mid(i + 12, 14).trimmed();
        coluna = "cgc";
        valor = d.left(8) + "/" + d.mid(8, 4) + "-" + d.mid(12, 2);
    } else {
        const qsizetype j = linha.indexOf("<dest><CPF>");
        const QString d = j >= 0 ? linha.mid(j + 11, 11).trimmed() : QString();
        coluna = "cpf";
        valor = d.left(3) + "." + d.mid(3, 3) + "." + d.mid(6, 3) + "-" + d.mid(9, 2);
    }
    const QString onde = " where " + coluna + "=" + ColocarAspas(valor);
    const auto fantasiaEm = [&](const char* tabela) {
        return PrimeiroCampoSql(QString("select fantasia from ") + tabela + onde, &RedeDocumentoNFCe());
    };
    const bool saida = !linha.contains("<tpNF>0");
    QString fantasia = fantasiaEm(saida ? "cliente" : "fornec");
    if (fantasia.trimmed().isEmpty())
        fantasia = fantasiaEm("fornec");
    if (fantasia.trimmed().isEmpty())
        fantasia = fantasiaEm("cliente");
    const QString nota = ZerosEsquerda(ExtrairEntreTags(linha, "<nNF>", "</nNF>").toLongLong(), 6);
    const QString achado = PrimeiroCampoSql("select numero from " + arquivoTabela + " where cliente = " +
                                                ColocarAspas(fantasia) + " and nf =" + ColocarAspas(nota),
                                            &RedeDocumentoNFCe());
    if (!achado.isEmpty())
        numero = achado;
}

int LocalizarNaLista(const QStringList& lista, const QString& texto)
{
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).contains(texto))
            return i;
    return -1;
}

QList<ItemDeclaracaoImportacaoNFCe> ItensDeclaracaoImportacaoNFCe(const DocumentoNFCe& doc)
{
    QList<ItemDeclaracaoImportacaoNFCe> itens;
    if (!doc.ItensImportacao)
        return itens;
    const ResultSet r = RedeDocumentoNFCe().query(
        "select codigofornecedor,descricao,vldesconto from " + doc.Tabela +
        "det where numero=" + ColocarAspas(doc.Numero) + " and empresa=" + ColocarAspas(doc.Empresa) +
        " and tipo<>'R' order by " + OrdemItensNFCe(doc));
    for (const auto& l : r.rows)
        itens.push_back({l[0].value_or(QString()), l[1].value_or(QString()),
                         MilharesDuasCasas(l[2].value_or(QString()).toDouble())});
    return itens;
}

bool NumeradoNFCe(const DocumentoNFCe& doc)
{
    return SomenteNumeros(doc.NumeroNF).toLongLong() != 0;
}

EmissaoMovimentoNFCe EmissaoDoMovimentoNFCe(const QString& emissao)
{
    const QString t = emissao.trimmed();
    if (!t.isEmpty())
        return {t.section(' ', 0, 0), t};
    const QDateTime agora = AgoraPeloServidorLido();
    const QString data = agora.date().toString("dd/MM/yyyy");
    return {data, data + " " + agora.time().toString("hh:mm")};
}
