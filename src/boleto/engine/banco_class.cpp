/*
 * Turns a bank's description into what the engine writes and reads: check digits, bar code, typed
 * line, codes of the title's settings, and the meaning of occurrences and motives. Many methods
 * first look in r() for a function of the bank's own and otherwise use a standard rule or a table
 * of the description. The bar code is built from the free field, due factor and value, and the
 * typed line is then cut from its 44 digits. Several tables depend on the component's
 * LayoutRemessa at the moment of the call, so the layout must be set beforehand.
 */
#include "boleto/engine/banco_class.h"

#include "boleto/engine/banco.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/titulo.h"

#include <QVarLengthArray>
#include <algorithm>

using namespace boleto;

// The settings are copied so that each object can change its own, while rules and tables are read
// later through the address kept in descricao_; the description must therefore outlive this
// object. The owner is still being built when it first creates a class, so its pointer is stored
// here and not used.
TZEDiBancoClass::TZEDiBancoClass(TZEDiBanco* banco, const DescricaoBanco& d)
    : ZEDiBanco(banco), Digito(d.digito), Nome(d.nome), Numero(d.numero), TamanhoAgencia(d.tamanhoAgencia),
      TamanhoCarteira(d.tamanhoCarteira), TamanhoConta(d.tamanhoConta),
      TamanhoMaximoNossoNum(d.tamanhoMaximoNossoNum), TamanhoNumeroDocumento(d.tamanhoNumeroDocumento),
      OrientacoesBanco(d.orientacoes), CodigosMoraAceitos(d.codigosMoraAceitos),
      CodigosGeracaoAceitos(d.codigosGeracaoAceitos), NumeroCorrespondente(d.numeroCorrespondente),
      LayoutVersaoArquivo(d.layoutVersaoArquivo), LayoutVersaoLote(d.layoutVersaoLote),
      CasasDecimaisMoraJuros(d.casasDecimaisMoraJuros), MultiplicadorInicialDV(d.multiplicadorInicialDV),
      MultiplicadorFinalDV(d.multiplicadorFinalDV), MultiplicadorAtualDV(d.multiplicadorAtualDV),
      IdentificacaoSistema(d.identificacaoSistema), DensidadeGravacao(d.densidadeGravacao),
      TamanhoSequencialArquivo(d.tamanhoSequencialArquivo), descricao_(&d)
{}

TZEDiBoleto& TZEDiBancoClass::Boleto() const
{
    return *ZEDiBanco->ZEDiBoleto();
}

TZEDiCedente& TZEDiBancoClass::Cedente() const
{
    return Boleto().Cedente;
}

Contexto TZEDiBancoClass::Contexto(TZEDiTitulo* titulo)
{
    // The moment made in its place in the context (no copy of its date and texts per title).
    return boleto::Contexto{.banco = *this,
                            .boleto = Boleto(),
                            .cedente = Cedente(),
                            .titulo = titulo,
                            .agora = momentoRemessa_ ? Momento(momentoRemessa_) : Momento(&Boleto())};
}

void TZEDiBancoClass::ExigirDisponivel() const
{
    // The bank number is written with three digits in the message, so bank 33 reads as 033.
    if (!descricao_->disponivel)
        throw BancoNaoDisponivel(QStringLiteral("Boleto do banco %1 - %2 (%3)")
                                     .arg(ZerosEsquerda(Numero, 3), Nome, descricao_->nomeClasse));
}

void TZEDiBancoClass::ExigirLayout(TZEDiLayoutRemessa layout) const
{
    // The refusal text is also the switch: an empty one means the bank takes the layout. Any
    // layout other than c240 is judged by the CNAB 400 text.
    const QString& recusa = layout == c240 ? descricao_->recusa240 : descricao_->recusa400;
    if (!recusa.isEmpty())
        throw BoletoError(recusa);
}

// ---- identification, digits, bar code -------------------------------------------------------

QString TZEDiBancoClass::GetLocalPagamento()
{
    // There is no availability check here because SetTipoCobranca asks the bank being replaced for
    // this text; a refusal would make it impossible to leave an unavailable bank.
    if (r().GetLocalPagamento)
        return r().GetLocalPagamento(*this);
    return QStringLiteral("Pagar preferencialmente nas agencias do %1").arg(Nome);
}

QString TZEDiBancoClass::CalcularDigitoCodigoBarras(const QString& codigo43)
{
    ExigirDisponivel();
    return r().CalcularDigitoCodigoBarras ? r().CalcularDigitoCodigoBarras(*this, codigo43)
                                          : CalcularDigitoCodigoBarrasPadrao(codigo43);
}

QString TZEDiBancoClass::CalcularDigitoCodigoBarrasPadrao(const QString& codigo43)
{
    return CalcularDigito(descricao_->digitoCodigoBarras, codigo43).texto;
}

QString TZEDiBancoClass::CalcularFatorVencimento(const QDate& vencimento) const
{
    // A title without a valid due date gets four zeros, which keeps the bar code at its full
    // length.
    if (!vencimento.isValid())
        return QStringLiteral("0000");
    const qint64 d = QDate(2000, 7, 3).daysTo(vencimento);
    // The factor runs from 1000 to 9999 and starts again: 8999 days after the base give 9999, and
    // 9000 days give 1000. One day before the base gives 0999.
    qint64 fator = 1000 + d % 9000; // the remainder keeps the sign of d, as the division does
    // Dates further back can give a negative number, whose sign would spoil the four digits, so
    // they become 0000.
    if (fator < 0)
        fator = 0;
    return ZerosEsquerda(fator, 4);
}

QString TZEDiBancoClass::FormatarMoraJurosRemessa(int largura, const TZEDiTitulo& titulo) const
{
    // The value goes in as a whole number without a separator: 1,50 with two decimals and a width
    // of 5 becomes 00150.
    return ZerosEsquerda(titulo.ValorMoraJuros.emCasas(CasasDecimaisMoraJuros), largura);
}

QString TZEDiBancoClass::FormatarNossoNumero(TZEDiTitulo& titulo)
{
    return r().FormatarNossoNumero ? r().FormatarNossoNumero(*this, titulo)
                                   : FormatarNossoNumeroPadrao(titulo);
}

QString TZEDiBancoClass::FormatarNossoNumeroPadrao(TZEDiTitulo& titulo)
{
    // CalcularDigitoVerificadorPadrao joins the same two parts by itself to save a string, so a
    // change of order or content here has to be made there too.
    return titulo.Carteira() + titulo.NossoNumero();
}

QString TZEDiBancoClass::MontarCampoLivre(TZEDiTitulo& titulo)
{
    ExigirDisponivel();
    // The bank's function comes first, then the record plan of the description. With neither the
    // result is empty, which MontarCodigoBarrasPadrao refuses because it wants 25 digits.
    if (r().MontarCampoLivre)
        return r().MontarCampoLivre(*this, titulo);
    if (descricao_->campoLivre)
        return EscreverRegistro(*descricao_->campoLivre, Contexto(&titulo));
    return {};
}

std::pair<QString, QString> TZEDiBancoClass::DefineNossoNumeroEDigito(TZEDiTitulo& titulo)
{
    ExigirDisponivel();
    return r().DefineNossoNumeroEDigito ? r().DefineNossoNumeroEDigito(*this, titulo)
                                        : DefineNossoNumeroEDigitoPadrao(titulo);
}

std::pair<QString, QString> TZEDiBancoClass::DefineNossoNumeroEDigitoPadrao(TZEDiTitulo& titulo)
{
    // When the bank issues the title the number is not known yet, so it is sent as zeros over the
    // full width with digit 0; a width of 11 gives eleven zeros.
    if (Cedente().ResponEmissao == tbBancoEmite)
        return {
            QString(CalcularTamMaximoNossoNumero(titulo.Carteira(), titulo.NossoNumero(), Cedente().Convenio),
                    QLatin1Char('0')),
            QStringLiteral("0")};
    const QString nosso = titulo.NossoNumero();
    // An empty number gets digit 0 directly and never reaches the digit rule, which would
    // otherwise work on the wallet alone.
    return {nosso, nosso.isEmpty() ? QStringLiteral("0") : CalcularDigitoVerificador(titulo)};
}

QString TZEDiBancoClass::CalcularDigitoVerificador(TZEDiTitulo& titulo)
{
    ExigirDisponivel();
    return r().CalcularDigitoVerificador ? r().CalcularDigitoVerificador(*this, titulo)
                                         : CalcularDigitoVerificadorPadrao(titulo);
}

QString TZEDiBancoClass::CalcularDigitoVerificadorPadrao(TZEDiTitulo& titulo)
{
    // The bank's rule, with the weights of its own where it sets them: no copy of the rule and its
    // substitutions per title.
    const RegraDigito& regra = descricao_->digitoNossoNumero;
    // A weight of zero or less means that the bank sets none, and the rule's own value stands.
    // Each of the three is decided separately, so a bank may replace just one.
    const int inicial = MultiplicadorInicialDV > 0 ? MultiplicadorInicialDV : regra.pesoInicial;
    const int final_ = MultiplicadorFinalDV > 0 ? MultiplicadorFinalDV : regra.pesoFinal;
    const int atual = MultiplicadorAtualDV > 0 ? MultiplicadorAtualDV : regra.pesoAtual;
    // Allowed only when the bank has no format of its own; the joined text must equal what
    // FormatarNossoNumeroPadrao returns, or the digit would belong to another number.
    if (!r().FormatarNossoNumero) {
        // The usual number (the wallet, then the nosso número) joined on the stack, not in a string.
        const QString& carteira = titulo.Carteira();
        const QString nosso = titulo.NossoNumero();
        // Up to 64 characters stay on the stack; a longer number moves to the heap by itself, so
        // nothing is cut.
        QVarLengthArray<char16_t, 64> juntos(carteira.size() + nosso.size());
        std::copy(carteira.utf16(), carteira.utf16() + carteira.size(), juntos.data());
        std::copy(nosso.utf16(), nosso.utf16() + nosso.size(), juntos.data() + carteira.size());
        return CalcularDigito(regra, QStringView(juntos.data(), juntos.size()), inicial, final_, atual).texto;
    }
    return CalcularDigito(regra, FormatarNossoNumero(titulo), inicial, final_, atual).texto;
}

int TZEDiBancoClass::CalcularTamMaximoNossoNumero(const QString& carteira, const QString& nossoNumero,
                                                  const QString& convenio)
{
    ExigirDisponivel();
    // The fallback is this object's setting, which may have been changed through
    // SetTamanhoMaximoNossoNum, and not the value in the description.
    return r().CalcularTamMaximoNossoNumero
               ? r().CalcularTamMaximoNossoNumero(*this, carteira, nossoNumero, convenio)
               : TamanhoMaximoNossoNum;
}

QString TZEDiBancoClass::MontarCodigoBarras(TZEDiTitulo& titulo)
{
    ExigirDisponivel();
    // The free field carries the branch and account: cut to the bank's width, they would send
    // the payment to another account.
    if (const QString excedida = Cedente().LarguraExcedida(); !excedida.isEmpty())
        throw EZEDiBoleto(QStringLiteral("Título %1: %2").arg(titulo.Identificacao(), excedida));
    // The beneficiary's widths have been checked for both paths by now. The limits on the value
    // and on the 25 digits of the free field belong to the standard path only.
    return r().MontarCodigoBarras ? r().MontarCodigoBarras(*this, titulo) : MontarCodigoBarrasPadrao(titulo);
}

QString TZEDiBancoClass::MontarCodigoBarrasPadrao(TZEDiTitulo& titulo)
{
    // The value part has ten digits: 99.999.999,99 is the most a bar code carries.
    const qint64 centavos = titulo.ValorDocumento().centavos();
    if (centavos > 9999999999LL || centavos < 0)
        throw BoletoError(QStringLiteral("Título %1: o valor %2 não cabe no código de barras (o máximo é R$ "
                                         "99.999.999,99).")
                              .arg(titulo.Identificacao(), FormatarReais(titulo.ValorDocumento())));
    const QString livre = MontarCampoLivre(titulo);
    // A free field of another width (a beneficiary's agreement or code of a width the bank's rule
    // does not know) would give a bar code no reader takes: it is refused, never cut or padded.
    if (livre.size() != 25 || !ApenasDigitos(livre))
        throw BoletoError(
            QStringLiteral("Banco %1 - %2, Título %3: o campo livre do código de barras \"%4\" tem "
                           "%5 posições em vez de 25 dígitos; confira o convênio, o código do "
                           "cedente e a carteira.")
                .arg(ZerosEsquerda(Numero, 3), Nome, titulo.Identificacao(), livre)
                .arg(livre.size()));
    // The 43 digits and then the general digit in their fifth place, in one string.
    QString codigo;
    codigo.reserve(48);
    AcrescentarZerosEsquerda(codigo, Numero, 3);
    codigo += QLatin1Char('9');
    codigo += CalcularFatorVencimento(titulo.Vencimento());
    // Cents without a separator: 1.234,56 is written as 0000123456.
    AcrescentarZerosEsquerda(codigo, centavos, 10);
    codigo += livre;
    // The digit is worked out over the 43 digits (3 + 1 + 4 + 10 + 25) before the string changes.
    // Index 4 lies just after the bank number and the 9, and the insertion moves the factor, value
    // and free field one place right.
    codigo.insert(4, CalcularDigitoCodigoBarras(codigo));
    return codigo;
}

QString TZEDiBancoClass::MontarLinhaDigitavel(const QString& codigoBarras, TZEDiTitulo& titulo)
{
    ExigirDisponivel();
    // The line's fields are cut from fixed positions of the code: any other text would give a
    // line that pays nothing, or another title.
    if (codigoBarras.size() != 44 || !ApenasDigitos(codigoBarras))
        throw EZEDiBoleto(
            QStringLiteral("Código de barras inválido: deve ter 44 dígitos (\"%1\").").arg(codigoBarras));
    return r().MontarLinhaDigitavel ? r().MontarLinhaDigitavel(*this, codigoBarras, titulo)
                                    : MontarLinhaDigitavelPadrao(codigoBarras);
}

QString TZEDiBancoClass::MontarLinhaDigitavelPadrao(const QString& codigoBarras)
{
    // The line is written into one string: each field's digits with a dot after the fifth and
    // the field's módulo-10 digit, then the general digit and the due factor with the value.
    if (codigoBarras.size() != 44)
        throw EZEDiBoleto(
            QStringLiteral("Código de barras inválido: deve ter 44 dígitos (\"%1\").").arg(codigoBarras));
    // Written on the stack and made a string once: 54 characters, room for field digits of more
    // than one character all the same.
    char16_t linha[64];
    qsizetype n = 0;
    const auto copiar = [&linha, &n](QStringView trecho) {
        std::copy(trecho.utf16(), trecho.utf16() + trecho.size(), linha + n);
        n += trecho.size();
    };
    // The digit is taken over the digits alone, without the dot: 001905009 has digit 5 and is
    // written 00190.50095.
    const auto campo = [&](QStringView digitos) {
        copiar(digitos.left(5));
        linha[n++] = u'.';
        copiar(digitos.mid(5));
        copiar(CalcularDigito(regras::Modulo10(), digitos).texto);
    };
    const QStringView codigo(codigoBarras);
    // The first field is not one run of the code: it takes the bank number, the 9 and the first
    // five digits of the free field (from index 19), so they are gathered here before campo reads
    // them.
    QChar c1[9];
    std::copy_n(codigo.begin(), 3, c1);
    c1[3] = QLatin1Char('9');
    std::copy_n(codigo.begin() + 19, 5, c1 + 4);
    campo(QStringView(c1, 9));
    linha[n++] = u' ';
    // The remaining twenty digits of the free field follow in two fields of ten: 5 + 10 + 10 makes
    // its 25.
    campo(codigo.mid(24, 10));
    linha[n++] = u' ';
    campo(codigo.mid(34, 10));
    linha[n++] = u' ';
    // The general digit stands alone, copied from index 4 and not calculated again, so the line
    // always agrees with the bar code it came from.
    copiar(codigo.mid(4, 1));
    linha[n++] = u' ';
    // Four digits of due factor and ten of value, which carry no check digit of their own in the
    // line.
    copiar(codigo.mid(5, 14));
    // The string copies the characters, so it does not depend on the local buffer. The lengths add
    // up to 11 + 12 + 12 + 1 + 14 and four blanks, 54 in all.
    return QString(reinterpret_cast<const QChar*>(linha), n);
}

QString TZEDiBancoClass::MontarCampoNossoNumero(TZEDiTitulo& titulo)
{
    ExigirDisponivel();
    return r().MontarCampoNossoNumero ? r().MontarCampoNossoNumero(*this, titulo)
                                      : MontarCampoNossoNumeroPadrao(titulo);
}

QString TZEDiBancoClass::MontarCampoNossoNumeroPadrao(TZEDiTitulo& titulo)
{
    return titulo.NossoNumero();
}

QString TZEDiBancoClass::MontarCampoCodigoCedente(TZEDiTitulo& titulo)
{
    ExigirDisponivel();
    return r().MontarCampoCodigoCedente ? r().MontarCampoCodigoCedente(*this, titulo)
                                        : MontarCampoCodigoCedentePadrao(titulo);
}

QString TZEDiBancoClass::MontarCampoCodigoCedentePadrao(TZEDiTitulo&)
{
    const TZEDiCedente& c = Cedente();
    // Branch 1234 with digit 5 and account 67890 with digit 1 read as 1234-5/67890-1.
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.Conta() +
           QLatin1Char('-') + c.ContaDigito;
}

QString TZEDiBancoClass::MontarCampoCarteira(TZEDiTitulo& titulo)
{
    ExigirDisponivel();
    return r().MontarCampoCarteira ? r().MontarCampoCarteira(*this, titulo) : titulo.Carteira();
}

// ---- codes of the title settings ---------------------------------------------------------------

QString TabelaCodigos::codigo(const QString& valor) const
{
    // The trimmed text is both what is compared and what is returned when the table keeps unknown
    // values.
    const QString v = aparar ? valor.trimmed() : valor;
    // Upper and lower case of a letter have the same length: only mnemonics of the value's
    // length are compared.
    for (const auto& [mnemonico, codigo] : linhas)
        if (mnemonico.size() == v.size() &&
            v.compare(mnemonico, ignorarCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
            return codigo;
    // An unknown value becomes the table's default, or stays as it is when manterValor is set;
    // alinharDireita then fills a short one with blanks on the left, so 7 becomes a blank and 7.
    if (!manterValor)
        return padrao;
    return alinharDireita ? PadEsquerda(v, 2, QLatin1Char(' ')) : v;
}

QString TZEDiBancoClass::DefineEspecieDoc(TZEDiTitulo& titulo)
{
    if (r().DefineEspecieDoc)
        return r().DefineEspecieDoc(*this, titulo);
    // Any layout other than c240 uses the CNAB 400 tables. The bank's own table, when present,
    // replaces the standard one as a whole; rows missing from it are not looked up in the other.
    const bool cnab240 = Boleto().LayoutRemessa == c240;
    const auto& propria = cnab240 ? descricao_->especies240 : descricao_->especies400;
    const TabelaCodigos& tabela =
        propria ? *propria : (cnab240 ? padrao::Especies240() : padrao::Especies400());
    // Titles of a run often share a kind, so the last answer is kept. The table's address is part
    // of the test because a change of layout selects another table for the same kind.
    if (especieTabela_ != &tabela || especieValor_ != titulo.EspecieDoc) {
        especieCodigo_ = tabela.codigo(titulo.EspecieDoc);
        especieTabela_ = &tabela;
        especieValor_ = titulo.EspecieDoc;
    }
    return especieCodigo_;
}

QString TZEDiBancoClass::DefineTipoSacado(const TZEDiTitulo& t) const
{
    switch (t.Sacado.Pessoa) {
    case pFisica:
        return QStringLiteral("01");
    case pJuridica:
        return QStringLiteral("02");
    default:
        return QStringLiteral("99");
    }
}

QString TZEDiBancoClass::DefineTipoSacadoAvalista(const TZEDiTitulo& t) const
{
    // One digit here, against two in DefineTipoSacado, and a kind outside the three gives 0, not
    // 9.
    switch (t.Sacado.SacadoAvalista.Pessoa) {
    case pFisica:
        return QStringLiteral("1");
    case pJuridica:
        return QStringLiteral("2");
    case pOutras:
        return QStringLiteral("9");
    default:
        return QStringLiteral("0");
    }
}

QString TZEDiBancoClass::DefineTipoDocumento(const TZEDiTitulo& t) const
{
    return t.ResponEnvio == reCedente ? QStringLiteral("2") : QStringLiteral("1");
}

QString TZEDiBancoClass::DefinePrazoBaixaDevolucao(TZEDiTitulo& t)
{
    // Brings an instruction to two characters: 6 becomes 06, and a blank one becomes 00.
    const auto dois = [](const QString& v) { return PadEsquerda(v.trimmed(), 2, QLatin1Char('0')); };
    // The result is an instruction of two characters and a day count of two, and the protest goes
    // before the write-off. With no first instruction and a protest five days after the due date
    // the text is 0605. A date on or before the due date does not count.
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()) {
        QString instrucao = dois(t.Instrucao1);
        if (instrucao == QLatin1String("00"))
            instrucao = QStringLiteral("06");
        return instrucao + ZerosEsquerda(DiasEntre(t.Vencimento(), t.DataProtesto()), 2);
    }
    // Tested after the protest, so a title with a valid protest date keeps its instruction and
    // days even under this command.
    if (TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo) == QLatin1String("31"))
        return QStringLiteral("9999");
    // Here the second instruction is used, and a missing one stays 00: a write-off ten days after
    // the due date gives 0010.
    if (t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento())
        return dois(t.Instrucao2) + ZerosEsquerda(DiasEntre(t.Vencimento(), t.DataBaixa), 2);
    // The usual case, both instructions as dois gives them, four characters; a title with no
    // instruction (the commonest) gets the shared text of four zeros, no string of its own.
    QChar quatro[4];
    QChar* p = quatro;
    for (const QString* instrucao : {&t.Instrucao1, &t.Instrucao2}) {
        const QStringView v = QStringView(*instrucao).trimmed();
        // Follows the same rule as dois without making a string: two or more characters give the
        // first two, one gets a zero before it, none gives two zeros. Both have to change
        // together.
        p[0] = v.size() >= 2 ? v[0] : QLatin1Char('0');
        p[1] = v.size() >= 2 ? v[1] : v.isEmpty() ? QLatin1Char('0') : v[0];
        p += 2;
    }
    const QStringView texto(quatro, 4);
    if (texto == QLatin1String("0000"))
        return QStringLiteral("0000");
    // The view points into the local array, so a string with its own copy has to be returned.
    return texto.toString();
}

QString TZEDiBancoClass::DefineCaracTitulo(const TZEDiTitulo& t) const
{
    switch (t.CaracTitulo) {
    case tcVinculada:
        return QStringLiteral("2");
    case tcCaucionada:
        return QStringLiteral("3");
    case tcDescontada:
        return QStringLiteral("4");
    case tcVendor:
        return QStringLiteral("5");
    default:
        return QStringLiteral("1");
    }
}

QString TZEDiBancoClass::DefineCodigoProtesto(const TZEDiTitulo& t) const
{
    switch (t.CodigoNegativacao) {
    case cnProtestarCorrido:
        return QStringLiteral("1");
    case cnProtestarUteis:
        return QStringLiteral("2");
    case cnNaoProtestar:
        return QStringLiteral("3");
    case cnNegativar:
        return QStringLiteral("7");
    case cnNaoNegativar:
        return QStringLiteral("8");
    default:
        return QStringLiteral("0");
    }
}

QString TZEDiBancoClass::DefineTipoDiasProtesto(const TZEDiTitulo& t) const
{
    switch (t.TipoDiasProtesto) {
    case diCorridos:
        return QStringLiteral("1");
    case diUteis:
        return QStringLiteral("2");
    }
    return QStringLiteral("3");
}

QString TZEDiBancoClass::DefineAceite(const TZEDiTitulo& t) const
{
    return t.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N");
}

QString TZEDiBancoClass::DefineAceiteSimNao(const TZEDiTitulo& t) const
{
    if (r().DefineAceiteSimNao)
        return r().DefineAceiteSimNao(*this, t);
    return t.Aceite == atSim ? QStringLiteral("S") : QStringLiteral("N");
}

QString TZEDiBancoClass::DefineCodigoMoraJuros(const TZEDiTitulo& t) const
{
    // A code set on the title wins over the one derived from the interest type, and is returned
    // even when the interest value is zero. Without it, 3 stands for no interest.
    if (!t.CodigoMora().isEmpty())
        return t.CodigoMora();
    if (t.ValorMoraJuros.positivo())
        return (t.CodigoMoraJuros == cjTaxaMensal || t.CodigoMoraJuros == cjValorMensal)
                   ? QStringLiteral("2")
                   : QStringLiteral("1");
    return QStringLiteral("3");
}

QString TZEDiBancoClass::DefineDataMoraJuros(const TZEDiTitulo& t, const QString& formato) const
{
    if (t.ValorMoraJuros.positivo() && t.DataMoraJuros.isValid())
        return t.DataMoraJuros.toString(formato);
    // The length of the picture sets the number of zeros, so ddMMyy gives six and the field keeps
    // its width with or without a date.
    return QString(formato.size(), QLatin1Char('0'));
}

QString TZEDiBancoClass::DefineCodigoDesconto(const TZEDiTitulo& t) const
{
    if (!t.ValorDesconto.positivo())
        return QStringLiteral("0");
    return t.TipoDesconto == 2 ? QStringLiteral("2") : QStringLiteral("1");
}

QString TZEDiBancoClass::DefineDataDesconto(const TZEDiTitulo& t, const QString& formato) const
{
    if (t.ValorDesconto.positivo() && t.DataDesconto.isValid())
        return t.DataDesconto.toString(formato);
    return QString(formato.size(), QLatin1Char('0'));
}

QString TZEDiBancoClass::DefineCodigoMulta(const TZEDiTitulo& t) const
{
    return t.PercentualMulta.positivo() ? QStringLiteral("2") : QStringLiteral("0");
}

QString TZEDiBancoClass::DefineDataMulta(const TZEDiTitulo& t, const QString& formato) const
{
    if (!t.PercentualMulta.positivo())
        return QString(formato.size(), QLatin1Char('0'));
    // A fine without a date of its own starts on the day after the due date, unlike interest and
    // discount, whose missing dates are written as zeros.
    const QDate data = t.DataMulta.isValid() ? t.DataMulta : t.Vencimento().addDays(1);
    return DataTexto(data, formato);
}

QString TZEDiBancoClass::DefineTipoInscricao() const
{
    // Any kind other than a person is sent as a company; there is no third code here.
    return Cedente().TipoInscricao() == pFisica ? QStringLiteral("1") : QStringLiteral("2");
}

QString TZEDiBancoClass::DefineResponsEmissao() const
{
    switch (Cedente().ResponEmissao) {
    case tbBancoEmite:
        return QStringLiteral("1");
    case tbBancoReemite:
        return QStringLiteral("4");
    case tbBancoNaoReemite:
        return QStringLiteral("5");
    default:
        return QStringLiteral("2");
    }
}

QString TZEDiBancoClass::DefineCampoConvenio(int largura) const
{
    return PadEsquerda(Cedente().Convenio, largura, QLatin1Char('0'));
}

QString TZEDiBancoClass::DefineCampoDigitoAgencia() const
{
    return PadEsquerda(Cedente().AgenciaDigito, 1, QLatin1Char('0'));
}

QString TZEDiBancoClass::DefineCampoDigitoConta() const
{
    return PadEsquerda(Cedente().ContaDigito, 1, QLatin1Char('0'));
}

QString TZEDiBancoClass::DefineCampoDigitoAgenciaConta() const
{
    // A missing combined digit is left blank, while the separate branch and account digits are
    // filled with 0.
    return PadEsquerda(Cedente().DigitoVerificadorAgenciaConta, 1, QLatin1Char(' '));
}

QString TZEDiBancoClass::MontarCampoUsoReservadoHeader() const
{
    // Always 69 characters: 20 blanks, the 16 letters of the text filled to 20, and 29 blanks.
    // Another text must keep to the 20 positions or the fields after it would move.
    return QString(20, QLatin1Char(' ')) + PadDireita(QStringLiteral("REMESSA-PRODUCAO"), 20) +
           QString(29, QLatin1Char(' '));
}

QString TZEDiBancoClass::DefineCodigoTransmissao() const
{
    return r().DefineCodigoTransmissao ? r().DefineCodigoTransmissao(*this) : QString();
}

QString TZEDiBancoClass::DefineTipoCarteira() const
{
    return Cedente().TipoDocumento == 2 ? QStringLiteral("2") : QStringLiteral("1");
}

QString TZEDiBancoClass::TipoDescontoToString(int tipo) const
{
    if (r().TipoDescontoToString)
        return r().TipoDescontoToString(*this, tipo);
    // Only 0 to 7 are passed on; anything else counts as no discount, so the field holds one
    // digit.
    return tipo >= 0 && tipo <= 7 ? QString::number(tipo) : QStringLiteral("0");
}

Decimal TZEDiBancoClass::CalcularValorMoraJuros(const TZEDiTitulo& t) const
{
    // A monthly rate or value goes out as the title holds it; only the other types are turned into
    // an amount of money below.
    if (t.CodigoMoraJuros == cjTaxaMensal || t.CodigoMoraJuros == cjValorMensal ||
        t.CodigoMora() == QLatin1String("2") || t.CodigoMora() == QLatin1String("B"))
        return t.ValorMoraJuros;
    // The rate's percentage of the amount rounded once, at the cent, from its exact value: the
    // product and the division each rounded to the millionth first could turn a value just
    // below half a cent into an exact half and then round it up.
    const __int128 exato = __int128(t.ValorMoraJuros.milionesimos()) * t.ValorDocumento().milionesimos();
    // The hundred of the percentage and the hundred cents of a real cancel out, so dividing by the
    // two scales leaves cents. For 0,033% of 1.000,00 that is 33000 times 1000000000 over 10 to
    // the 12th, or 33 cents.
    return Decimal::deCentavos(DividirArredondando(exato, __int128(Decimal::kEscala) * Decimal::kEscala));
}

Decimal TZEDiBancoClass::CalcularValorMultaRemessa(const TZEDiTitulo& t) const
{
    // A fixed fine comes back in cents (5,00 gives 500) and a percentage unchanged (2 stays 2), so
    // the caller must look at MultaValorFixo to know which it holds.
    return t.MultaValorFixo ? t.PercentualMulta * Decimal(100) : t.PercentualMulta;
}

// ---- beneficiary checks --------------------------------------------------------------------

namespace {
// Blanks alone count as missing. The messages are UTF-8 literals with accents, hence the explicit
// conversion.
void exigirTexto(const QString& valor, const char* mensagem)
{
    if (valor.trimmed().isEmpty())
        throw EZEDiBoleto(QString::fromUtf8(mensagem));
}
} // namespace

void TZEDiBancoClass::ValidarAgencia()
{
    // A function of the bank replaces the standard check and does not add to it, here and in the
    // checks that follow; a bank that accepts an empty field does so by giving one.
    r().ValidarAgencia ? r().ValidarAgencia(*this)
                       : exigirTexto(Cedente().Agencia(), "Agência não informada");
}

void TZEDiBancoClass::ValidarDigitoAgencia()
{
    r().ValidarDigitoAgencia ? r().ValidarDigitoAgencia(*this)
                             : exigirTexto(Cedente().AgenciaDigito, "Dígito da agência não informado");
}

void TZEDiBancoClass::ValidarConta()
{
    r().ValidarConta ? r().ValidarConta(*this) : exigirTexto(Cedente().Conta(), "Conta não informada");
}

void TZEDiBancoClass::ValidarDigitoConta()
{
    r().ValidarDigitoConta ? r().ValidarDigitoConta(*this)
                           : exigirTexto(Cedente().ContaDigito, "Dígito da conta não informado");
}

void TZEDiBancoClass::ValidarNomeCedente()
{
    r().ValidarNomeCedente ? r().ValidarNomeCedente(*this)
                           : exigirTexto(Cedente().Nome, "Nome do cedente não informado");
}

void TZEDiBancoClass::ValidarIndicadorSituacao()
{
    if (r().ValidarIndicadorSituacao) {
        r().ValidarIndicadorSituacao(*this);
        return;
    }
    // Zero is the unset value of the filter, so it is refused unless the bank brings its own
    // check.
    if (Boleto().Configuracoes.WebService.Filtro.IndicadorSituacao == 0)
        throw EZEDiBoleto(QStringLiteral("IndicadorSituacao não informado"));
}

// ---- occurrences ---------------------------------------------------------------------------

TZEDiTipoOcorrencia TZEDiBancoClass::CodOcorrenciaToTipo(int codigo)
{
    return r().CodOcorrenciaToTipo ? r().CodOcorrenciaToTipo(*this, codigo)
                                   : CodOcorrenciaToTipoPadrao(codigo);
}

const TabelaOcorrencias& TZEDiBancoClass::Ocorrencias() const
{
    // The CNAB 240 table is optional: a bank without one uses its general table for both layouts.
    // Commands and motives are chosen in the same way.
    return Boleto().LayoutRemessa == c240 && descricao_->ocorrencias240 ? *descricao_->ocorrencias240
                                                                        : descricao_->ocorrencias;
}

const TabelaComandos& TZEDiBancoClass::Comandos() const
{
    return Boleto().LayoutRemessa == c240 && descricao_->comandos240 ? *descricao_->comandos240
                                                                     : descricao_->comandos;
}

const TabelaMotivos& TZEDiBancoClass::Motivos() const
{
    return Boleto().LayoutRemessa == c240 && descricao_->motivos240 ? *descricao_->motivos240
                                                                    : descricao_->motivos;
}

TZEDiTipoOcorrencia TZEDiBancoClass::CodOcorrenciaToTipoPadrao(int codigo) const
{
    const TabelaOcorrencias& t = Ocorrencias();
    // Must come before the search, so that code 0 means no occurrence even if a row or the default
    // type would say otherwise.
    if (codigo == 0 && t.zeroNenhum)
        return toTipoOcorrenciaNenhum;
    // The first row with the code wins, so the order of rows matters where a code is repeated.
    for (const auto& l : t.linhas)
        if (l.codigo == codigo)
            return l.tipo;
    return t.tipoPadrao;
}

QString TZEDiBancoClass::TipoOcorrenciaToCod(TZEDiTipoOcorrencia tipo)
{
    return r().TipoOcorrenciaToCod ? r().TipoOcorrenciaToCod(*this, tipo) : TipoOcorrenciaToCodPadrao(tipo);
}

QString TZEDiBancoClass::TipoOcorrenciaToCodPadrao(TZEDiTipoOcorrencia tipo) const
{
    const TabelaOcorrencias& t = Ocorrencias();
    // A separate list of codes by type, once it has any row, replaces the search below completely:
    // a type missing from it gets the default code, even if the reading rows know the type.
    if (!t.codigosDosTipos.empty()) {
        for (const auto& [tp, codigo] : t.codigosDosTipos)
            if (tp == tipo)
                return ZerosEsquerda(codigo, 2);
        return t.codigoPadrao;
    }
    for (const auto& l : t.linhas)
        if (l.tipo == tipo && !l.soLeitura)
            return ZerosEsquerda(l.codigo, 2);
    return t.codigoPadrao;
}

QString TZEDiBancoClass::TipoOcorrenciaToDescricao(TZEDiTipoOcorrencia tipo)
{
    return r().TipoOcorrenciaToDescricao ? r().TipoOcorrenciaToDescricao(*this, tipo)
                                         : TipoOcorrenciaToDescricaoPadrao(tipo);
}

QString TZEDiBancoClass::TipoOcorrenciaToDescricaoPadrao(TZEDiTipoOcorrencia tipo)
{
    // The text is found through the code, so a bank's own TipoOcorrenciaToCod also decides the
    // description. A code that is not a number has no text.
    const auto codigo = LerInteiro(TipoOcorrenciaToCod(tipo));
    if (!codigo)
        return {};
    for (const auto& l : Ocorrencias().linhas)
        if (l.codigo == *codigo && !l.texto.isEmpty())
            return l.texto;
    return {};
}

QString TZEDiBancoClass::CodMotivoPadrao(const TabelaMotivos& tabela, TZEDiTipoOcorrencia tipo,
                                         const QString& motivo, bool porNumero) const
{
    // Answers are remembered only for tables that belong to the description, whose addresses stay
    // the same while it lives. Any other table might be temporary, and a later one at the same
    // address would get its texts.
    const bool daDescricao = &tabela == &descricao_->motivos || &tabela == &descricao_->motivosTexto ||
                             (descricao_->motivos240 && &tabela == &*descricao_->motivos240);
    if (!daDescricao)
        return motivoNaTabela(tabela, tipo, motivo, porNumero);
    // The way of comparing is part of the key: 1 and 01 are the same motive by number but
    // different ones by text.
    MotivoLido chave{&tabela, tipo, porNumero, motivo};
    const auto lido = motivosLidos_.constFind(chave);
    if (lido != motivosLidos_.constEnd())
        return *lido;
    QString texto = motivoNaTabela(tabela, tipo, motivo, porNumero);
    // Fallback and empty texts are stored too, so an unknown motive repeated over a return is
    // searched for once.
    motivosLidos_.insert(std::move(chave), texto);
    return texto;
}

QString TZEDiBancoClass::motivoNaTabela(const TabelaMotivos& tabela, TZEDiTipoOcorrencia tipo,
                                        const QString& motivo, bool porNumero)
{
    // Separates a type that has rows but not this motive from a type with no rows at all; the
    // fallbacks below treat the two differently.
    bool tipoTemTabela = false;
    const auto numero = LerInteiro(motivo);
    for (const auto& l : tabela.linhas) {
        if (std::find(l.tipos.begin(), l.tipos.end(), tipo) == l.tipos.end())
            continue;
        tipoTemTabela = true;
        // Without the test on numero, a motive and a row code that are both not numbers would
        // compare equal as two empty results. By number, 3 matches a row coded 03; by text it does
        // not.
        const bool igual = porNumero ? (numero && LerInteiro(l.codigo) == numero) : l.codigo == motivo;
        if (igual)
            return l.texto;
    }
    // With two digits, motive 7 reads 07 - Outros Motivos, and a motive that is not a number is
    // shown as 00.
    const QString outros =
        ZerosEsquerda(numero.value_or(0), tabela.digitosOutros) + QStringLiteral(" - Outros Motivos");
    // These types give an empty text for an unknown motive whatever the table's fallback is,
    // provided the table has rows for them.
    if (tipoTemTabela && std::find(tabela.tiposSemPadrao.begin(), tabela.tiposSemPadrao.end(), tipo) !=
                             tabela.tiposSemPadrao.end())
        return {};
    switch (tabela.padrao) {
    case TabelaMotivos::OutrosMotivos:
        return outros;
    case TabelaMotivos::NaoReconhecido:
        return tipoTemTabela ? QStringLiteral("Código de motivo não reconhecido!") : QString();
    case TabelaMotivos::OutrosMotivosSemTabela:
        // Only types without rows get the general text here; the next case is its exact opposite.
        return tipoTemTabela ? QString() : outros;
    case TabelaMotivos::OutrosMotivosComTabela:
        return tipoTemTabela ? outros : QString();
    case TabelaMotivos::Vazio:
        break;
    }
    return {};
}

QString TZEDiBancoClass::CodMotivoRejeicaoToDescricao(TZEDiTipoOcorrencia tipo, int motivo)
{
    if (r().CodMotivoRejeicaoToDescricao)
        return r().CodMotivoRejeicaoToDescricao(*this, tipo, motivo);
    // A number loses its leading zeros when made into text, so the comparison has to be by number
    // for rows coded 01 or 001 to be found.
    return CodMotivoPadrao(Motivos(), tipo, QString::number(motivo), true);
}

QString TZEDiBancoClass::CodMotivoRejeicaoToDescricaoTexto(TZEDiTipoOcorrencia tipo, const QString& motivo)
{
    if (r().CodMotivoRejeicaoToDescricaoTexto)
        return r().CodMotivoRejeicaoToDescricaoTexto(*this, tipo, motivo);
    // One table serves both layouts here, and the motive must match exactly, zeros and letters
    // included.
    return CodMotivoPadrao(descricao_->motivosTexto, tipo, motivo, false);
}

QString TZEDiBancoClass::CodComandoToDescricao(const QString& complemento)
{
    // There is no table behind commands and complements: only a bank's own function can give a
    // text.
    return r().CodComandoToDescricao ? r().CodComandoToDescricao(*this, complemento) : QString();
}

QString TZEDiBancoClass::CodComplementoToDescricao(const QString& complemento)
{
    return r().CodComplementoToDescricao ? r().CodComplementoToDescricao(*this, complemento) : QString();
}

TZEDiTipoOcorrencia TZEDiBancoClass::CodOcorrenciaToTipoRemessa(int codigo)
{
    if (r().CodOcorrenciaToTipoRemessa)
        return r().CodOcorrenciaToTipoRemessa(*this, codigo);
    // The first row with the command wins, and an unknown command gives the default type of the
    // table.
    for (const auto& [c, tipo] : Comandos().linhas)
        if (c == codigo)
            return tipo;
    return Comandos().tipoPadrao;
}

QString TZEDiBancoClass::TipoOcorrenciaToCodRemessa(TZEDiTipoOcorrencia tipo)
{
    if (r().TipoOcorrenciaToCodRemessa)
        return r().TipoOcorrenciaToCodRemessa(*this, tipo);
    const TabelaComandos& comandos = Comandos();
    // The last answer is kept because the titles of a remittance tend to repeat the occurrence.
    // The table is compared as well as the type, since another layout may give the same type
    // another code. Answers of a bank's own function are not kept.
    if (codigoDoTipoTabela_ != &comandos || codigoDoTipoTipo_ != tipo) {
        codigoDoTipo_ = codigoNaTabela(comandos, tipo);
        codigoDoTipoTabela_ = &comandos;
        codigoDoTipoTipo_ = tipo;
    }
    return codigoDoTipo_;
}

QString TZEDiBancoClass::codigoNaTabela(const TabelaComandos& comandos, TZEDiTipoOcorrencia tipo)
{
    // Rows for writing only come first, so they can override the code that the reading rows below
    // would give for the same type.
    for (const auto& [tp, c] : comandos.soEscrita)
        if (tp == tipo)
            return ZerosEsquerda(c, 2);
    // With this mark the writing rows are the whole answer: a type outside them gets the default
    // code without a look at the reading rows.
    if (comandos.soEscritaEscreve)
        return comandos.codigoPadrao;
    // The reading rows are used backwards; when several commands mean one type, the first listed
    // is written, command 1 as 01.
    for (const auto& [c, tp] : comandos.linhas)
        if (tp == tipo)
            return ZerosEsquerda(c, 2);
    return comandos.codigoPadrao;
}
