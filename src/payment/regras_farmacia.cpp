/*
 * Carries a farmaciapopular request through its life, with the status column as the shared state.
 * AbrirSolicitacaoFarmacia creates the rows as 'Aberto', EnviarSolicitacaoFarmacia makes them
 * 'Pré-Autorizado', ConfirmarAutorizacaoFarmacia 'Aguardando Fechamento' and
 * ConfirmarRecebimentoFarmacia 'Venda Fechada', while EstornarSolicitacaoFarmacia ends in
 * 'Cancelado'. Each step looks at what the earlier ones stored, calls the service, and writes its
 * result only after an accepted answer. The rows of one request share codigosolicitafarmacia; the
 * two confirmations find them by the sale's number instead.
 */
#include "payment/regras_farmacia.h"

#include "checkout/consultas_caixa.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/documents/document_counters.h"
#include "core/net/servicos_rede.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/usuario_logado.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <optional>

namespace {
void ErroFarmacia(const QString& texto, const QString& titulo = "ERRO")
{
    MostrarMensagem(texto, titulo, "ERRO", {.cor = Vermelho});
}

// One table row copied out of the dataset, so it can be used after the query is gone. The keys are
// lower-case column names: s() must be asked in lower case, and an unknown name gives an empty
// string.
struct LinhaFarmacia
{
    QHash<QString, QString> c;
    QString s(const char* n) const { return c.value(QString::fromLatin1(n)); }
};

// The condition goes into the SQL as it is, so callers quote their values. The fixed order by
// request code and recno is what gives the first and last row a definite meaning for the callers.
QList<LinhaFarmacia> LinhasFarmacia(const QString& condicao)
{
    Dataset ds(ConexaoCaixaRede());
    ds.setSql("select * from farmaciapopular where " + condicao + " order by codigosolicitafarmacia,recno");
    ds.open();
    QList<LinhaFarmacia> r;
    for (ds.first(); !ds.eof(); ds.next()) {
        LinhaFarmacia l;
        for (int i = 0; i < ds.fieldCount(); ++i)
            l.c.insert(ds.field(i).name().toLower(), ds.field(i).asString());
        r << l;
    }
    return r;
}

// Padded with blanks to 14 characters, so a company without a CNPJ yields blanks rather than an
// empty string; a test for a missing one has to trim first.
QString CnpjFarmacia(const QString& empresa)
{
    return SomenteNumeros(
               ValorCaixa("select cnpj from empresa where descricao=" + ColocarAspas(empresa) + " limit 0,1",
                          ConexaoCaixaRede()))
        .leftJustified(14, ' ');
}

// Each step has its own letter: "00S" or "01S" accepts a request, "A" ends the codes of the
// authorisation and "R" those of the receipt. An empty code is refused, which
// ConfirmarRecebimentoFarmacia relies on after a failed call.
bool AceitoFarmacia(const QString& codigo, const QString& sufixo)
{
    return codigo == "00" + sufixo || codigo == "01" + sufixo;
}
} // namespace

namespace {
// Holds the one installed function for the whole program; being local and static, it exists from
// its first use, whatever the order in which other globals start.
AberturaSenhaFarmacia& AberturaSenhaInstalada()
{
    static AberturaSenhaFarmacia abertura;
    return abertura;
}
} // namespace

void InstalarAberturaSenhaFarmacia(AberturaSenhaFarmacia abertura)
{
    AberturaSenhaInstalada() = std::move(abertura);
}

// The size tests tell a row that was found from an empty result; where one is missing, that half
// of the credentials keeps its defaults. The company's password passes through the installed
// function, or is taken as stored when none was installed. The seller's CPF is reduced to digits
// and padded to 11.
UsuarioFarmaciaDTO MontarUsuarioFarmacia(const QString& empresa)
{
    Connection* rede = ConexaoCaixaRede();
    const QStringList e = LinhaCaixa("select farmaciausuario,farmaciasenha from empresa where descricao=" +
                                         ColocarAspas(empresa) + " limit 0,1",
                                     rede);
    const QStringList v = LinhaCaixa(SqlUsuarioLogado("cpf,farmaciasenha"), rede);
    UsuarioFarmaciaDTO u;
    if (e.size() == 2) {
        u.usuarioFarmacia = e.at(0).trimmed();
        const QString guardada = e.at(1).trimmed();
        u.senhaFarmacia = AberturaSenhaInstalada() ? AberturaSenhaInstalada()(guardada) : guardada;
    }
    if (v.size() == 2) {
        u.usuarioVendedor = SomenteNumeros(v.at(0)).leftJustified(11, ' ');
        u.senhaVendedor = v.at(1).trimmed();
    }
    return u;
}

// The highest code is read with "for update", so the caller needs a transaction open until its row
// is inserted; otherwise two tills could get the same code. "00000041" gives "00000042", and a
// company without requests starts at "00000001". The padding to eight digits keeps the codes in
// numeric order even when they are compared as text.
QString ProximoCodigoSolicitacao(const QString& empresa)
{
    const QString maior =
        ValorCaixa("select coalesce(codigosolicitafarmacia,'0') from farmaciapopular where empresa=" +
                       ColocarAspas(empresa) + " order by codigosolicitafarmacia desc limit 0,1 for update",
                   ConexaoCaixaRede());
    return QString::number(maior.toLongLong() + 1).rightJustified(8, '0');
}

bool AbrirSolicitacaoFarmacia(const QString& empresa, const QString& ambiente)
{
    Dataset itens(ConexaoCaixaLocal());
    itens.setSql("select * from " + TabelaItensCaixa() + " where imprimiu<>'E' order by recno");
    itens.open();
    if (itens.isEmpty()) {
        ErroFarmacia("Lançe o medicamento antes de solicitar!");
        return false;
    }
    Connection& rede = *ConexaoCaixaRede();
    const QString q = ColocarAspas(empresa);
    // The seller and the customer come from this machine's checkout record. Without a record
    // value() gives empty strings, and the rows are then created with those blanks.
    const QStringList registro = LinhaCaixa(
        "select vendedor,cliente from " + TabelaRegistroCaixa() + " limit 0,1", ConexaoCaixaLocal());
    const QString vendedor = registro.value(0);
    const QString cpf = SomenteNumeros(ValorCaixa(
        "select cpf from cliente where fantasia=" + ColocarAspas(registro.value(1)) + " limit 0,1", &rede));
    Transaction unidade(rede);
    // An open or pre-authorised request not yet tied to a sale is used again instead of opening a
    // second one. The search covers the whole company, not just this machine, and counts as
    // success although nothing is written.
    if (ExisteCaixa(
            "select recno from farmaciapopular where empresa=" + q +
                " and (numero='' or numero is null) and status in ('Aberto','Pré-Autorizado') limit 0,1",
            &rede))
        return true;
    const QString codigo = ProximoCodigoSolicitacao(empresa);
    // All items share the code drawn above, and the single commit keeps a request from being
    // stored with only part of them. The column precovenda receives the item's line total;
    // ConfirmarAutorizacaoFarmacia later sums it as the value of the sale.
    for (itens.first(); !itens.eof(); itens.next())
        ExecutarCaixa(
            "insert into farmaciapopular (empresa,datasolicitacao,codigosolicitafarmacia,maquina,vendedor,"
            "codigofornecedor,descricao,unidade,precovenda,status,cpfcli,ambiente) values (" +
                q + "," + DataSql(DataServidorTexto) + "," + ColocarAspas(codigo) + "," +
                ColocarAspas(CodigoMaquina) + "," + ColocarAspas(vendedor) + "," +
                ColocarAspas(itens.fieldByName("codigofornecedor").asString()) + "," +
                ColocarAspas(itens.fieldByName("descricao").asString()) + "," +
                ColocarAspas(itens.fieldByName("unidade").asString()) + "," +
                ValorSql(itens.fieldByName("total").asFloat()) + ",'Aberto'," + ColocarAspas(cpf) + "," +
                ColocarAspas(ambiente) + ")",
            &rede);
    unidade.commit();
    return true;
}

// Runs the configured signing program and returns what it prints. The values go as separate
// arguments, not as one command line, so blanks inside them need no quoting. A missing command, or
// one that has not started within 10 seconds, shows a message and gives an empty string.
QString GerarDnaEstacao(const QString& cpf, const QString& cnpj, const QString& crm, const QString& uf,
                        const QString& dataReceita)
{
    const QString comando = Servicos().farmaciaAssinador.trimmed();
    QProcess p;
    p.setProgram(comando);
    p.setArguments({"--solicitacao", cpf, cnpj, crm, uf, dataReceita});
    p.start();
    if (comando.isEmpty() || !p.waitForStarted(10000)) {
        MostrarMensagem("ERRO ", "Atenção", "OK");
        return {};
    }
    // Closing its input tells the program that nothing more will come, so it cannot sit waiting
    // for it. The wait that follows blocks the caller for up to a minute.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    // The signature is the program's lines as it wrote them, each ended by a line break: a blank
    // line or the blanks of a line are part of it.
    QStringList linhas = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n');
    // Splitting text that ends in a line break leaves one empty piece at the end, which is no line
    // of the signature. Output "AB\n\nCD\n" therefore becomes "AB\r\n\r\nCD\r\n", with the blank
    // line in the middle kept.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    QString dna;
    for (QString& linha : linhas) {
        if (linha.endsWith('\r'))
            linha.chop(1);
        dna += linha + "\r\n";
    }
    return dna;
}

namespace {
// The request of the rows (the patient and the prescription from the row `a`), or nothing after
// the message of the first medicine that lacks what the service needs.
std::optional<SolicitacaoDTO> MontarSolicitacaoFarmacia(const QList<LinhaFarmacia>& linhas,
                                                        const LinhaFarmacia& a, const QString& codigo,
                                                        const QString& cnpj)
{
    SolicitacaoDTO s;
    // The stored date is first read as date text in the program's own form, and only if that fails
    // as ISO; the first 19 characters cover date and time to the second and leave out any
    // fraction.
    QDateTime receita = DecodificarDataHora(TextoParaDataHora(a.s("datareceita")));
    if (!receita.isValid())
        receita = QDateTime::fromString(a.s("datareceita").left(19), Qt::ISODate);
    s.coSolicitacaoFarmacia = codigo;
    s.dnaEstacao =
        GerarDnaEstacao(a.s("cpfcli"), cnpj, a.s("crm"), a.s("crmuf"), receita.toString("dd/MM/yyyy"));
    s.dtEmissaoReceita = receita;
    s.nuCnpj = cnpj;
    s.nuCpf = a.s("cpfcli");
    s.nuCrm = a.s("crm");
    s.sgUfCrm = a.s("crmuf");
    // The first medicine that fails ends the whole request, so a request with only some of its
    // medicines is never returned.
    for (const LinhaFarmacia& l : linhas) {
        if (l.s("codigofornecedor").trimmed().isEmpty()) {
            ErroFarmacia("No cadastro do medicamento[" + l.s("descricao") +
                         "] está faltando o Código de Barras (Código Fornecedor)!");
            return std::nullopt;
        }
        if (l.s("qtdesolicitada").toDouble() <= 0 || l.s("qtdeprescrita").toDouble() <= 0) {
            ErroFarmacia("No medicamento[" + l.s("descricao") + "] a quantidade solicitada ou prescrita!");
            return std::nullopt;
        }
        if (l.s("precovenda").toDouble() <= 0) {
            ErroFarmacia("No medicamento[" + l.s("descricao") + "] faltando o preço de venda!");
            return std::nullopt;
        }
        MedicamentoDTO m;
        m.coCodigoBarra = l.s("codigofornecedor");
        m.qtSolicitada = l.s("qtdesolicitada").toDouble();
        m.vlPrecoVenda = l.s("precovenda").toDouble();
        m.qtPrescrita = l.s("qtdeprescrita").toDouble();
        m.dsUnidApresentacao = l.s("unidade");
        s.arrMedicamentoDTO << m;
    }
    return s;
}
// The row the cashier stands on, whose patient and prescription the request carries; the
// request's first row when none is named or it is not of the request.
const LinhaFarmacia& LinhaAtualFarmacia(const QList<LinhaFarmacia>& linhas, const QString& recnoAtual)
{
    // The result refers into the list it was given: the list has to outlive it and must not be
    // empty, since first() needs a row. Both callers test for that beforehand.
    for (const LinhaFarmacia& l : linhas)
        if (!recnoAtual.isEmpty() && l.s("recno") == recnoAtual)
            return l;
    return linhas.first();
}
} // namespace

// Sends an opened request for authorisation. The checks look at the current row only and run in
// order, the first that fails giving the message: cancelled, already authorised, then missing
// data. The medicines of all rows are checked after that, while the request is built.
bool EnviarSolicitacaoFarmacia(const ServicoSolicitacaoWS& servico, const QString& empresa,
                               const QString& codigo, const QString& recnoAtual)
{
    const QList<LinhaFarmacia> linhas = LinhasFarmacia("empresa=" + ColocarAspas(empresa) +
                                                       " and codigosolicitafarmacia=" + ColocarAspas(codigo));
    if (linhas.isEmpty())
        return false;
    const LinhaFarmacia& a = LinhaAtualFarmacia(linhas, recnoAtual);
    const QString cnpj = CnpjFarmacia(empresa);
    const struct
    {
        bool falha;
        QString texto;
    } checagens[] = {
        {!a.s("codigocansus").isEmpty(), "Este movimento foi cancelado, operação de solicitação abortada!"},
        {!a.s("codigoautsus").isEmpty() && a.s("cupomfiscal").isEmpty(),
         "Já foi enviado a solicitação, este(s) registro(s) já está pré autorizado[" + a.s("codigoautsus") +
             "], operação abortada!"},
        {!a.s("codigoautsus").isEmpty() && !a.s("cupomfiscal").isEmpty(),
         "já foi iniciado a operação com cupom fiscal agora aguarda a concretização da venda pelo caixa, "
         "operação "
         "de solicitação abortada!"},
        {SomenteNumeros(a.s("datasolicitacao")).isEmpty(), "Preencha a data da solicitação !"},
        {SomenteNumeros(a.s("datareceita")).isEmpty(), "Preencha a data da receita !"},
        {cnpj.trimmed().isEmpty(), "No cadastro da empresa está faltando o CNPJ!"},
        {a.s("cpfcli").trimmed().isEmpty(), "O CPF do cliente está em branco!"},
        {a.s("crm").trimmed().isEmpty() || a.s("crmuf").trimmed().isEmpty(),
         "Os dados CRM ou UF do médico estão faltando!"},
    };
    for (const auto& c : checagens)
        if (c.falha) {
            ErroFarmacia(c.texto);
            return false;
        }
    const auto montada = MontarSolicitacaoFarmacia(linhas, a, codigo, cnpj);
    if (!montada)
        return false;
    const SolicitacaoDTO& s = *montada;
    try {
        RespostaFarmacia r = servico.executarSolicitacao(s, MontarUsuarioFarmacia(empresa));
        // A refusal is answered with one more try of the same request, and the second answer
        // stands. A failed call is not repeated: it goes straight to the handler below.
        if (!AceitoFarmacia(r.codigo, "S"))
            r = servico.executarSolicitacao(s, MontarUsuarioFarmacia(empresa));
        const QString mensagem = TirarCaracteresSql(r.mensagem);
        const QString texto = "Codigo retornado : " + r.codigo + " - Mensagem : " + mensagem +
                              " - Nr. autorizacao : " + r.nuAutorizacao;
        if (!AceitoFarmacia(r.codigo, "S")) {
            ErroFarmacia(texto);
            return false;
        }
        // The number is what the confirmation sends and what marks the request as sent: a grant
        // without one cannot go on.
        if (SomenteNumeros(r.nuAutorizacao).isEmpty()) {
            ErroFarmacia(texto + "\r O autorizador respondeu que a solicitação foi aceita sem número de "
                                 "autorização; nada foi gravado, envie a solicitação novamente.");
            return false;
        }
        // The update goes by request code and so marks every row of it. It starts the mensagem
        // text afresh, while the later phases append to it. With codigoautsus and cupomfiscal both
        // filled, sending the request again stops at the checks above.
        ExecutarCaixa("update farmaciapopular set mensagem=" + ColocarAspas("Fase 1 - " + mensagem + "\r") +
                          ",codigoautsus=" + ColocarAspas(SomenteNumeros(r.nuAutorizacao)) +
                          ",status='Pré-Autorizado',cupomfiscal='BALCÃO' where codigosolicitafarmacia=" +
                          ColocarAspas(codigo) + " and empresa=" + ColocarAspas(empresa),
                      ConexaoCaixaRede());
        MostrarMensagem(texto, "SUCESSO", "OK", {.cor = Verde});
        return true;
    } catch (const FalhaServicoFarmacia& e) {
        ErroFarmacia("ERRO : " + QString::fromStdString(e.what()));
        return false;
    }
}

// Confirms the authorisation for a sale and spreads its value over the checkout's payment fields.
// It may be called again for the same sale: rows already at 'Aguardando Fechamento' return true
// without another call to the service. Pre-authorised rows are looked for first, so they win when
// both kinds exist.
bool ConfirmarAutorizacaoFarmacia(const ServicoSolicitacaoWS& servico, const QString& empresa,
                                  const QString& numero)
{
    const QString chave = "empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);
    GravarLog("zefra2.1", "x3p");
    QList<LinhaFarmacia> linhas = LinhasFarmacia(chave + " and status='Pré-Autorizado'");
    GravarLog("zefra2.2", "x3p");
    if (linhas.isEmpty())
        linhas = LinhasFarmacia(chave + " and status='Aguardando Fechamento'");
    if (linhas.isEmpty()) {
        ErroFarmacia(
            "Não foi encontrada movimento de medicamento Pré-Autorização ou aguardando fechamento de cupom!");
        return false;
    }
    GravarLog("zefra2.3", "x3p");
    const LinhaFarmacia& a = linhas.first();
    if (a.s("status").compare("Aguardando Fechamento", Qt::CaseInsensitive) == 0)
        return true;
    if (!a.s("codigocansus").isEmpty()) {
        ErroFarmacia("Este movimento foi cancelado, operação de solicitação abortada!");
        return false;
    }
    // Authorised and confirmed once already, its receipt number since taken away: the sale it was
    // confirmed with is still to be closed at the cash desk.
    if (!a.s("codigoautsus").isEmpty() && a.s("cupomfiscal").isEmpty() &&
        SomenteNumeros(a.s("dataconfirmacao")).contains(QRegularExpression("[1-9]"))) {
        // The digit test above looks for 1 to 9, so a date made only of zeros, as in 00/00/0000,
        // does not count as a confirmation.
        ErroFarmacia(
            "já foi iniciado a operação com cupom fiscal agora aguarda a concretização da venda pelo "
            "caixa, operação de solicitação abortada!");
        return false;
    }
    const UsuarioFarmaciaDTO usuario = MontarUsuarioFarmacia(empresa);
    GravarLog("zefra2.4", "x3p");
    QString cupom;
    // The NFC-e number is drawn before the call because the confirmation has to carry it. Once
    // accepted, it is stored in cupomfiscal, from where ConfirmarRecebimentoFarmacia sends it
    // again.
    ProximoNumeroDocumento(a.s("empresa"), "NFCE", "N", {}, cupom);
    const QString codigo = a.s("codigosolicitafarmacia");
    ConfirmacaoDTO c{.coSolicitacaoFarmacia = codigo,
                     .descMensagem = {},
                     .nuAutorizacao = SomenteNumeros(a.s("codigoautsus")),
                     .nuCupomFiscal = cupom};
    RespostaFarmacia r;
    MostrarAlerta("Enviando confirmação para o MS", 0);
    try {
        r = servico.confirmarAutorizacao(c, usuario);
    } catch (const FalhaServicoFarmacia& e) {
        // The waiting notice has no time limit of its own, so it is cleared on the failure path as
        // well as after the answer.
        MostrarAlerta({}, 0);
        ErroFarmacia("ERRO : " + QString::fromStdString(e.what()), "Erro");
        return false;
    }
    MostrarAlerta({}, 0);
    if (!AceitoFarmacia(r.codigo, "A")) {
        ErroFarmacia("Codigo retornado : " + r.codigo + "\r Mensagem         : " + r.mensagem +
                         "\r Nr. autorizacao  : " + r.nuAutorizacao,
                     "Erro");
        return false;
    }
    Connection& rede = *ConexaoCaixaRede();
    const QString doPedido = " where codigosolicitafarmacia=" + ColocarAspas(codigo) +
                             " and empresa=" + ColocarAspas(a.s("empresa"));
    {
        // The new status and the authorised amounts belong together: with the status alone, the
        // receipt step would find rows without a quantity above 0 and have nothing to confirm. The
        // ifnull is needed because concat with a null gives null and would lose the text.
        Transaction unidade(rede);
        ExecutarCaixa("update farmaciapopular set mensagem=concat(ifnull(mensagem,'')," +
                          ColocarAspas("Fase 2 -" + TirarCaracteresSql(r.mensagem) +
                                       " - Status Confirmação: " + TirarCaracteresSql(r.status) + "\r") +
                          "),dataconfirmacao=" + DataSql(DataServidorTexto) +
                          ",cupomfiscal=" + ColocarAspas(cupom) + ",status='Aguardando Fechamento'" +
                          doPedido + " and cpfcli=" + ColocarAspas(a.s("cpfcli")),
                      &rede);
        GravarLog("zefra2.5", "x3p");
        // Each reply item names its barcode: it updates the row of that medicine, wherever it
        // stands in the reply.
        for (const MedicamentoDTO& m : r.arrMedicamentoDTO)
            ExecutarCaixa("update farmaciapopular set qtdeautorizada=" + ValorSql(m.qtAutorizada) +
                              ",vlpaciente=" + ValorSql(m.vlPrecoSubsidiadoPaciente) +
                              ",vlsus=" + ValorSql(m.vlPrecoSubsidiadoMS) + doPedido +
                              " and codigofornecedor=" + ColocarAspas(m.coCodigoBarra),
                          &rede);
        unidade.commit();
    }
    GravarLog("zefra2.6", "x3p");
    MostrarMensagem(
        " Codigo retornado : " + r.codigo + " - Mensagem         : " + r.mensagem +
            " - Nr. autorizacao  : " + r.nuAutorizacao +
            " :: Para verificar o detalhe dos medicamentos quantidade autorizada, valores e etc feche a "
            "tela do pagamento e na tela principal clique em Consultar e localize o movimento com este "
            "n° de Autorização " +
            r.nuAutorizacao,
        "SUCESSO", "OK", {.cor = Verde, .tempo = 15});
    // Read after the commit, over all rows of the request. With 50 as the sum of precovenda and 35
    // as that of vlsus, the checkout record gets 35 in pagamento2, under the company's configured
    // form, and the remaining 15 in pagamento1.
    const QStringList somas = LinhaCaixa(
        "select ifnull(sum(vlsus),0),ifnull(sum(precovenda),0) from farmaciapopular" + doPedido, &rede);
    const double sus = somas.value(0).toDouble();
    const double preco = somas.value(1).toDouble();
    const QString forma =
        ValorCaixa("select farmaciapagamento from empresa where descricao=" + ColocarAspas(a.s("empresa")) +
                       " limit 0,1",
                   &rede);
    ExecutarCaixa("update " + TabelaRegistroCaixa() + " set forma2=" + ColocarAspas(forma) + ",pagamento2=" +
                      ValorSql(Arredondar2(sus)) + ",pagamento1=" + ValorSql(Arredondar2(preco - sus)),
                  ConexaoCaixaLocal());
    GravarLog("zefra2.7", "x3p");
    return true;
}

// Each line is ended by '@', so the piece after the last one is dropped: "A@B@" gives A and B. A
// text without '@' gives no lines. Splitting yields at least one piece even for an empty text, so
// removeLast has something to remove.
QStringList CarregarCupomVinculado(const QString& texto)
{
    QStringList linhas = texto.split('@');
    linhas.removeLast();
    return linhas;
}

// Tells the service that the sale was closed and returns the lines to print. An empty list means
// that nothing was waiting or that the service refused; a call that failed is shown and then
// thrown on, so a caller can tell the two apart. Only medicines with an authorised quantity take
// part.
QStringList ConfirmarRecebimentoFarmacia(const ServicoSolicitacaoWS& servico, const QString& empresa,
                                         const QString& numero)
{
    const QString chave =
        "empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero) + " and qtdeautorizada>0";
    const QList<LinhaFarmacia> linhas = LinhasFarmacia(chave + " and status='Aguardando Fechamento'");
    GravarLog("zefra4.1", "x3p");
    if (linhas.isEmpty()) {
        GravarLog("zefra4.4", "x3p");
        return {};
    }
    GravarLog("zefra4.2", "x3p");
    RecebimentoDTO rec;
    for (const LinhaFarmacia& l : linhas) {
        MedicamentoDTO m;
        m.coCodigoBarra = l.s("codigofornecedor");
        m.qtAutorizada = l.s("qtdeautorizada").toDouble();
        m.vlPrecoSubsidiadoMS = l.s("vlsus").toDouble();
        m.vlPrecoSubsidiadoPaciente = l.s("vlpaciente").toDouble();
        rec.arrMedicamentoDTO << m;
    }
    rec.nuAutorizacao = linhas.last().s("codigoautsus");
    rec.nuCupomFiscal = linhas.last().s("cupomfiscal");
    RespostaFarmacia r;
    // Keeps the text of a failed call so that refusal and failure share one message below. After a
    // failure r still has no accepted code and therefore enters that branch.
    QString falha;
    try {
        r = servico.confirmarRecebimento(rec, MontarUsuarioFarmacia(empresa));
    } catch (const FalhaServicoFarmacia& e) {
        falha = QString::fromStdString(e.what());
    }
    if (!AceitoFarmacia(r.codigo, "R")) {
        ErroFarmacia(NomeUsuario + " , Não foi possível continuar. Codigo retornado : " + r.codigo +
                     " - Mensagem : " + (falha.isEmpty() ? r.mensagem : falha) + "\r");
        if (!falha.isEmpty())
            throw FalhaServicoFarmacia(falha.toStdString());
        return {};
    }
    const QStringList cupom = CarregarCupomVinculado(r.cupomVinculado);
    const QString arquivo = PastaSistema + "/cupomvinculado.txt";
    QFile f(arquivo);
    // The file is replaced on each sale and is created readable and writable by its owner only.
    // The lines returned for printing come from memory, and the same text goes into vinccupom, so
    // neither depends on this file.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        f.write((cupom.join("\r\n") + "\r\n").toUtf8());
    f.close();
    const QString doPedido =
        " where codigosolicitafarmacia=" + ColocarAspas(linhas.first().s("codigosolicitafarmacia")) +
        " and empresa=" + ColocarAspas(empresa);
    // Moving the rows to 'Venda Fechada' also keeps a second call for the same sale from
    // confirming again: it would find no waiting rows and return an empty list.
    ExecutarCaixa(
        "update farmaciapopular set vinccupom=" + ColocarAspas(cupom.join("\r\n") + "\r\n") +
            ",mensagem=concat(ifnull(mensagem,'')," +
            ColocarAspas(TirarSimbolos("Fase 3 - Confirmado Venda: " + TirarCaracteresSql(r.mensagem) +
                                       " - " + TirarCaracteresSql(r.status))) +
            "),status='Venda Fechada'" + doPedido,
        ConexaoCaixaRede());
    GravarLog("zefra4.3", "x3p");
    MostrarMensagem(r.status, "SUCESSO", "OK", {.cor = Verde, .tempo = 5});
    const QString forma = ValorCaixa(
        "select farmaciapagamento from empresa where descricao=" + ColocarAspas(empresa) + " limit 0,1",
        ConexaoCaixaRede());
    const double sus =
        ValorCaixa("select ifnull(sum(vlsus),0) from farmaciapopular where empresa=" + ColocarAspas(empresa) +
                       " and numero=" + ColocarAspas(numero),
                   ConexaoCaixaRede())
            .toDouble();
    // Three heading lines, then the linked receipt twice, once for each copy. The amount is
    // printed with a decimal comma: a subsidy of 12.5 gives "Valor 12,50".
    QStringList impressao{"Cupom " + linhas.first().s("cupomfiscal"), forma,
                          "Valor " +
                              QString::number(Arredondar2(Arredondar4(sus)), 'f', 2).replace('.', ',')};
    impressao << "                1 VIA                    "
              << " " << cupom << " "
              << " "
              << "                2 VIA                    "
              << " " << cupom;
    GravarLog("zefra4.4", "x3p");
    return impressao;
}

// Asks the service to reverse a request. Only the rows with a returned quantity are sent, and at
// least one is required, but the cancellation is then written on all rows of the request.
bool EstornarSolicitacaoFarmacia(const ServicoSolicitacaoWS& servico, const QString& empresa,
                                 const QString& codigo)
{
    const QString doPedido =
        "codigosolicitafarmacia=" + ColocarAspas(codigo) + " and empresa=" + ColocarAspas(empresa);
    const QList<LinhaFarmacia> todas = LinhasFarmacia(doPedido);
    const QList<LinhaFarmacia> linhas =
        LinhasFarmacia(doPedido + " and qtdedevolvida<>'' and qtdedevolvida<>0");
    if (!linhas.isEmpty() && !linhas.first().s("codigocansus").isEmpty()) {
        ErroFarmacia("Este movimento já foi cancelado, operação de solicitação abortada!");
        return false;
    }
    if (linhas.isEmpty()) {
        ErroFarmacia(NomeUsuario +
                     ", precisa preencher pelo menos um medicamento com sua quantidade a ser devolvida!");
        return false;
    }
    EstornoDTO e;
    // The first row of the full list exists here: the rows with a returned quantity are a subset
    // of it, and an empty subset has already left.
    e.nuAutorizacao = todas.first().s("codigoautsus");
    e.nuCnpj = CnpjFarmacia(empresa);
    for (const LinhaFarmacia& l : linhas) {
        MedicamentoDTO m;
        m.coCodigoBarra = l.s("codigofornecedor");
        m.qtDevolvida = l.s("qtdedevolvida").toDouble();
        e.arrMedicamentoDTO << m;
    }
    RespostaFarmacia r;
    MostrarAlerta("comunicando com o servidor SUS", 0);
    try {
        r = servico.executarEstorno(e, MontarUsuarioFarmacia(empresa));
    } catch (const FalhaServicoFarmacia& f) {
        MostrarAlerta({}, 0);
        ErroFarmacia("ERRO : " + QString::fromStdString(f.what()));
        return false;
    }
    const QString texto = r.mensagem + " - " + r.status + " - " + r.nuEstorno;
    // Success is judged by the reversal number: an answer without digits in it is shown as an
    // error and the rows stay as they were.
    if (SomenteNumeros(r.nuEstorno).isEmpty()) {
        MostrarAlerta({}, 0);
        ErroFarmacia(texto);
        return false;
    }
    // The reversal is stamped with the server's clock read now, not as it stood at the last connect.
    DataHoraServidor(ConexaoCaixaRede());
    // The number stored in codigocansus is what later stops a new sending, confirmation or
    // reversal of this request.
    ExecutarCaixa("update farmaciapopular set mensagem=concat(ifnull(mensagem,'')," +
                      ColocarAspas(" - Estorno(Cancelamento) : " + DataHoraServidorTexto + " : " + r.status) +
                      "),codigocansus=" + ColocarAspas(SomenteNumeros(r.nuEstorno)) +
                      ",status='Cancelado' where " + doPedido,
                  ConexaoCaixaRede());
    MostrarAlerta({}, 0);
    MostrarMensagem(texto, "SUCESSO", "OK", {.cor = Verde});
    return true;
}

bool GravarDadosReceitaFarmacia(const QString& recno, const DadosReceitaFarmacia& d, bool modoEstorno)
{
    Connection& rede = *ConexaoCaixaRede();
    // The status is read under the row's lock in the unit that writes: a request another till
    // sends meanwhile changes it, and the prescription it was authorised on stays as sent.
    const auto recusado = RunInTransaction(rede, [&]() -> std::optional<QString> {
        const QString atual = ValorCaixa(
            "select status from farmaciapopular where recno=" + ColocarAspas(recno) + " for update", &rede);
        // An 'Aberto' row may be edited in full. Any other status is refused, except that in
        // reversal mode a row that is not 'Cancelado' may still change its returned quantity, the
        // only field written in that case.
        if (atual == "Cancelado" || (atual != "Aberto" && !modoEstorno))
            return atual;
        QString sql = "update farmaciapopular set qtdedevolvida=" + ValorSql(d.qtdedevolvida);
        if (atual == "Aberto")
            sql += ",datareceita=" + DataHoraSql(d.datareceita) + ",crm=" + ColocarAspas(d.crm.toLower()) +
                   ",crmuf=" + ColocarAspas(d.crmuf.toUpper()) +
                   ",qtdeprescrita=" + ValorSql(d.qtdeprescrita) +
                   ",qtdesolicitada=" + ValorSql(d.qtdesolicitada);
        ExecutarCaixa(sql + " where recno=" + ColocarAspas(recno), &rede);
        return std::nullopt;
    });
    // The lambda returns the status that forbids the change, or nothing when the row was written.
    // The message waits until the unit has ended, so the row is not kept locked while it is on the
    // screen.
    if (recusado) {
        ErroFarmacia("Não é possivél alterar registro com este status[" + *recusado + "]!");
        return false;
    }
    return true;
}

// An empty result means the grid may change the row. The rule has no reversal mode: everything but
// 'Aberto' is refused, in the same words as GravarDadosReceitaFarmacia uses.
QString RecusaGradeFarmacia(const QString& status)
{
    return status == "Aberto" ? QString()
                              : "Não é possivél alterar registro com este status[" + status + "]!";
}

void CompletarLinhaIncluidaFarmacia(Dataset& linha, const QString& empresa, const QString& codigoJunto,
                                    const QString& statusJunto)
{
    Field& codigo = linha.fieldByName("codigosolicitafarmacia");
    // A code already on the row is kept. A blank one joins the neighbouring request while that is
    // still 'Aberto', so that no medicine is added to a request already sent; otherwise a new code
    // is drawn, which needs the caller's transaction as described at ProximoCodigoSolicitacao.
    if (codigo.asString().trimmed().isEmpty())
        codigo.setAsString(!codigoJunto.trimmed().isEmpty() && statusJunto == "Aberto"
                               ? codigoJunto.trimmed()
                               : ProximoCodigoSolicitacao(empresa));
    linha.fieldByName("empresa").setAsString(empresa);
    linha.fieldByName("maquina").setAsString(CodigoMaquina);
    linha.fieldByName("vendedor")
        .setAsString(
            LinhaCaixa("select vendedor from " + TabelaRegistroCaixa() + " limit 0,1", ConexaoCaixaLocal())
                .value(0));
    // Only the fields are set here; posting the row is left to the caller.
    linha.fieldByName("status").setAsString("Aberto");
}

// The row lock lasts until the caller's transaction ends, so the status stays true for what is
// written in the same unit. Without an open transaction it protects nothing beyond the read.
QString StatusTravadoFarmacia(const QString& recno)
{
    return ValorCaixa("select status from farmaciapopular where recno=" + ColocarAspas(recno) + " for update",
                      ConexaoCaixaRede());
}

// The status is asked by building the request again and passing it to the same service call that
// sends it. The answer is only shown: no row changes, whatever it says. Building it also runs the
// signing program and the checks on each medicine.
void ConsultarStatusSolicitacao(const ServicoSolicitacaoWS& servico, const QString& empresa,
                                const QString& codigo, const QString& recnoAtual)
{
    const QList<LinhaFarmacia> linhas = LinhasFarmacia("empresa=" + ColocarAspas(empresa) +
                                                       " and codigosolicitafarmacia=" + ColocarAspas(codigo));
    if (linhas.isEmpty()) {
        ErroFarmacia(NomeUsuario +
                     ", não foi encontrado itens para consultar com esse código de solicitação [" + codigo +
                     "]!");
        return;
    }
    const auto s = MontarSolicitacaoFarmacia(linhas, LinhaAtualFarmacia(linhas, recnoAtual), codigo,
                                             CnpjFarmacia(empresa));
    // No message is needed here, as MontarSolicitacaoFarmacia has already named the medicine at
    // fault.
    if (!s)
        return;
    MostrarAlerta("Consultado servidor SUS", 0);
    try {
        const RespostaFarmacia r = servico.executarSolicitacao(*s, MontarUsuarioFarmacia(empresa));
        MostrarAlerta({}, 0);
        MostrarMensagem(r.mensagem, "Consulta Status", "OK");
    } catch (const FalhaServicoFarmacia& e) {
        MostrarAlerta({}, 0);
        MostrarMensagem("::ERRO:: " + QString::fromStdString(e.what()), "Atenção", "OK");
    }
}

// Drops the open requests of the whole company, not just this machine's. Rows already sent have
// another status and stay.
void DesistirSolicitacoesAbertas(const QString& empresa)
{
    ExecutarCaixa("delete from farmaciapopular where empresa=" + ColocarAspas(empresa) +
                      " and status='Aberto'",
                  ConexaoCaixaRede());
}
