#include "admin/configuracao_global_dados.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// The document titles an empty field falls back to when the network row is saved.
const std::pair<const char*, const char*> TitulosPadraoConfig[] = {
    {"titulovenda", "Nota de Venda"},
    {"titulocompra", "Nota de Compra"},
    {"tituloorcamento", "Orçamento"},
    {"tituloentinterna", "Entrada Interna"},
    {"titulosaiinterna", "Saída Interna"},
    {"titulopedido", "Pedido de Cliente"},
    {"titulodevcliente", "Devolução do Cliente"},
    {"titulodevfornecedor", "Devolução pro Fornecedor"},
};

const std::pair<const char*, const char*> NomesPrecoConfig[] = {
    {"nomeprecovenda", " Venda"},
    {"nomeprecorevenda", " Revenda"},
    {"nomeprecopromocao", " Promoção"},
    {"nomeprecopromocaorevenda", " Promoção Revenda"},
};

// Columns of the workstation row written at every save, even when unchanged: other programs of
// the workstation read them back at once.
const QStringList ColunasMaquinaSempreGravadas = {"caixapapelordemservico", "caixapapel", "empresalocal",
                                                  "expedicaopapel"};

const QString SenhaOcultaNoLog = "******";

} // namespace

bool ConfiguracaoGlobalDados::ColunaSenha(const QString& coluna)
{
    return coluna.contains("senha", Qt::CaseInsensitive);
}

QString ConfiguracaoGlobalDados::SimboloDoPais(const QString& pais)
{
    if (pais == "BRASIL")
        return "R$";
    if (pais == "ANGOLA")
        return "Kz";
    if (pais == "JAPÃO")
        return "¥";
    return {};
}

QString ConfiguracaoGlobalDados::PrecoRenomeado(const QString& nome, const QString& simboloAntigo,
                                                const QString& pais)
{
    if (simboloAntigo.isEmpty() || !nome.contains(simboloAntigo))
        return nome;
    return QString(nome).replace(simboloAntigo, SimboloDoPais(pais));
}

QString ConfiguracaoGlobalDados::MesaPadraoNormalizada(const QString& mesa)
{
    const QString t = mesa.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return t;
    return n == 0 ? QString() : QString::number(n).rightJustified(3, '0');
}

Connection& ConfiguracaoGlobalDados::ConexaoDa(const Linha& l) const
{
    return l.local ? QvDbGlobal().Local : QvDbGlobal().Rede;
}

const ConfiguracaoGlobalDados::Linha* ConfiguracaoGlobalDados::Achar(const QString& tabela) const
{
    const auto it = linhas_.find(tabela.toLower());
    return it == linhas_.end() ? nullptr : &it->second;
}

ConfiguracaoGlobalDados::Linha* ConfiguracaoGlobalDados::Achar(const QString& tabela)
{
    const auto it = linhas_.find(tabela.toLower());
    return it == linhas_.end() ? nullptr : &it->second;
}

bool ConfiguracaoGlobalDados::Ler(Linha& l)
{
    l.colunas.clear();
    l.lidos.clear();
    l.alterados.clear();
    l.temLinha = false;
    l.recno.clear();
    Dataset ds(&ConexaoDa(l));
    try {
        ds.setSql("select * from " + l.tabela + " limit 0,1");
        ds.open();
    } catch (const SqlError&) {
        return false;
    }
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const Field& f = ds.field(i);
        Coluna c;
        c.nome = f.name();
        c.decimal = f.type() == FieldType::Float;
        c.inteiro = f.type() == FieldType::SmallInt || f.type() == FieldType::Integer ||
                    f.type() == FieldType::LargeInt;
        c.data = f.type() == FieldType::Date;
        c.dataHora = f.type() == FieldType::DateTime;
        c.hora = f.type() == FieldType::Time;
        const QString chave = f.name().toLower();
        l.colunas[chave] = c;
        if (ds.isEmpty())
            continue;
        // Long texts (memos) may be kept in binary columns: they are read as UTF-8 text.
        QString texto = f.isNull()                    ? QString()
                        : f.type() == FieldType::Blob ? QString::fromUtf8(f.asBytes())
                                                      : f.asString();
        if (c.decimal)
            texto.replace('.', ',');
        l.lidos.insert(chave, texto);
    }
    l.temLinha = !ds.isEmpty();
    l.recno = l.lidos.value("recno");
    return true;
}

bool ConfiguracaoGlobalDados::Abrir(const QString& tabela)
{
    Linha l;
    l.local = tabela.compare(TabelaMaquina, Qt::CaseInsensitive) == 0;
    l.tabela = l.local ? NomeTabelaConfigGrl : tabela.toLower();
    if (!Ler(l))
        return false;
    if (l.temLinha) {
        // One row is the table's whole content: the others are left-overs of old copies.
        try {
            ConexaoDa(l).execute("delete from " + l.tabela + " where recno<>" + ColocarAspas(l.recno));
        } catch (const SqlError&) {
            return false;
        }
    }
    linhas_[tabela.toLower()] = std::move(l);
    return true;
}

bool ConfiguracaoGlobalDados::Aberta(const QString& tabela) const
{
    return Achar(tabela) != nullptr;
}

void ConfiguracaoGlobalDados::Fechar()
{
    linhas_.clear();
}

bool ConfiguracaoGlobalDados::ExisteColuna(const QString& tabela, const QString& coluna) const
{
    const Linha* l = Achar(tabela);
    return l && l->colunas.count(coluna.toLower());
}

QString ConfiguracaoGlobalDados::Valor(const QString& tabela, const QString& coluna) const
{
    const Linha* l = Achar(tabela);
    if (!l)
        return {};
    const QString chave = coluna.toLower();
    const auto it = l->alterados.constFind(chave);
    return it != l->alterados.constEnd() ? *it : l->lidos.value(chave);
}

bool ConfiguracaoGlobalDados::Alterar(const QString& tabela, const QString& coluna, const QString& valor)
{
    Linha* l = Achar(tabela);
    const QString chave = coluna.toLower();
    if (!l || !l->colunas.count(chave) || chave == "recno")
        return false;
    QString texto = valor;
    if (l->colunas[chave].decimal && !texto.contains(',') && texto.count('.') == 1)
        texto.replace('.', ',');
    if (texto == l->lidos.value(chave))
        l->alterados.remove(chave);
    else
        l->alterados.insert(chave, texto);
    return true;
}

bool ConfiguracaoGlobalDados::Editando(const QString& tabela) const
{
    const Linha* l = Achar(tabela);
    return l && l->temLinha && !l->alterados.isEmpty();
}

bool ConfiguracaoGlobalDados::GravarColuna(const QString& tabela, const QString& coluna, const QString& valor)
{
    Linha* l = Achar(tabela);
    const QString chave = coluna.toLower();
    if (!l || !l->temLinha || !l->colunas.count(chave))
        return false;
    const Coluna& c = l->colunas[chave];
    try {
        ConexaoDa(*l).execute("update " + l->tabela + " set " + c.nome + "=" + TextoSql(c, valor) +
                              " where recno=" + ColocarAspas(l->recno));
    } catch (const SqlError& e) {
        // The field keeps showing what was typed: the user must learn it was not stored (a
        // counter set here numbers the next documents). The log names the column, never the
        // value, which may be a password.
        GravarLog("Config", "Não gravado " + l->tabela + "." + c.nome + ": " + e.message());
        MostrarMensagem("(ExecutaSql) " + e.message(), "Atenção", "OK", {.cor = Vermelho});
        return false;
    }
    l->lidos.insert(chave, valor);
    l->alterados.remove(chave);
    return true;
}

bool ConfiguracaoGlobalDados::AlternarFlag(bool local, const QString& id, bool ligar, bool geral,
                                           QString* erro)
{
    Connection& c = local ? QvDbGlobal().Local : QvDbGlobal().Rede;
    const QString tabela = local ? NomeTabelaCfgrlblob : QString("cfblob");
    try {
        c.execute("update " + tabela + " set status=" + ColocarAspas(ligar ? "T" : "F") +
                  " where id_cfblob=" + ColocarAspas(id));
    } catch (const SqlError& falha) {
        if (erro)
            *erro = falha.message();
        return false;
    }
    if (!geral)
        ConfiguracaoAlterada = true;
    return true;
}

void ConfiguracaoGlobalDados::AlterarSenhaLoginAutomatico(const QString& digitada)
{
    // The screen never shows the stored verifier: an empty box means "keep it", and a verifier
    // typed back in is not taken for a password.
    // The stored password typed again changes nothing either: a fresh salt would rewrite the
    // row with no change of password.
    const QString guardado = Valor(TabelaMaquina, "dolmexsenha");
    if (digitada.isEmpty() || digitada == guardado || ConfereSenhaLogin(digitada, guardado))
        return;
    Alterar(TabelaMaquina, "dolmexsenha", VerificadorSenhaLogin(digitada));
}

QString ConfiguracaoGlobalDados::TextoSql(const Coluna& c, const QString& valor) const
{
    if (c.decimal || c.inteiro)
        return "'" + ValorSql(TextoParaValor(valor)) + "'";
    if (c.data)
        return DataSql(valor);
    if (c.dataHora)
        return DataHoraSql(valor);
    // An emptied time is no time: the server would store '' as midnight, and a cleared backup
    // hour would then run the backup every midnight.
    if (c.hora && valor.trimmed().isEmpty())
        return "null";
    return ColocarAspas(valor);
}

void ConfiguracaoGlobalDados::Derivar()
{
    if (Linha* geral = Achar("configgeral"); geral && geral->temLinha) {
        // A new country renames the price names that carry the old currency symbol.
        const QString pais = Valor("configgeral", "pais");
        if (geral->alterados.contains("pais") && pais != Pais) {
            for (const auto& [coluna, sufixo] : NomesPrecoConfig) {
                Q_UNUSED(sufixo);
                const QString nome = Valor("configgeral", coluna);
                Alterar("configgeral", coluna, PrecoRenomeado(nome, SimboloMoeda, pais));
            }
        }
        if (!geral->alterados.isEmpty())
            for (const auto& [coluna, titulo] : TitulosPadraoConfig)
                if (ExisteColuna("configgeral", coluna) && Valor("configgeral", coluna).trimmed().isEmpty())
                    Alterar("configgeral", coluna, QString::fromUtf8(titulo));
    }
    if (Editando("configpet") && ExisteColuna("configpet", "qtdevacinaanual") &&
        TextoParaInteiro(Valor("configpet", "qtdevacinaanual")) < 1)
        Alterar("configpet", "qtdevacinaanual", "1");
    if (Editando(TabelaMaquina) && Valor(TabelaMaquina, "caixavendedor").trimmed().isEmpty() &&
        ExisteColuna(TabelaMaquina, "mesapadrao"))
        Alterar(TabelaMaquina, "mesapadrao", MesaPadraoNormalizada(Valor(TabelaMaquina, "mesapadrao")));
}

ConfiguracaoGlobalDados::Recusa ConfiguracaoGlobalDados::Verificar()
{
    Connection& rede = QvDbGlobal().Rede;
    // The fiscal approximation takes "T" (truncate) or "A" (round); the field edits the network
    // column, so that is where the rule holds.
    if (const Linha* geral = Achar("configgeral"); geral && geral->alterados.contains("metodoaproximacao")) {
        const QString m = Valor("configgeral", "metodoaproximacao").trimmed().toUpper();
        if (m != "T" && m != "A") {
            Alterar("configgeral", "metodoaproximacao", geral->lidos.value("metodoaproximacao"));
            return {", só pode set (T ou A) !!!!", "Alerta", "configgeral", "metodoaproximacao"};
        }
    }

    if (Editando("configpramvex")) {
        const QString codigo = Valor("configpramvex", "cprnfeservicocodigoservico").trimmed();
        if (!codigo.isEmpty()) {
            const Recusa falha{{}, "Atenção", "configpramvex", "cprnfeservicocodigoservico"};
            const ResultSet r =
                rede.query("select recno,tipoproduto,iss,codigoservico from estoque where codigo=" +
                           ColocarAspas(codigo) + " limit 1");
            if (r.rows.empty())
                return {", [" + codigo + "] código de serviço não encontrado no cadastro de estoque !!!",
                        falha.titulo, falha.tabela, falha.coluna};
            const auto& linha = r.rows.front();
            const QString tipo = linha[1].value_or(QString());
            const QString iss = linha[2].value_or(QString());
            const QString codigoServico = linha[3].value_or(QString());
            if (codigoServico.trimmed().isEmpty())
                return {", o cód Serviço de [" + codigo + "] está como [" + codigoServico +
                            "] mas deve ser preenchido no cadastro de estoque resolva isso !!!",
                        falha.titulo, falha.tabela, falha.coluna};
            if (tipo != "Serviço")
                return {", o tipo de [" + codigo + "] está como [" + tipo +
                            "] mas deve ser do tipo [Serviço] corrija isso !!!",
                        falha.titulo, falha.tabela, falha.coluna};
            if (iss.toDouble() <= 0)
                return {", o valor so Iss de [" + codigo + "] está como [" + iss + "]  corrija isso !!!",
                        falha.titulo, falha.tabela, falha.coluna};
        }
    }

    if (Editando(TabelaMaquina)) {
        const QString vendedor = Valor(TabelaMaquina, "caixavendedor").trimmed();
        if (!vendedor.isEmpty()) {
            const ResultSet r = rede.query(
                "select recno,tipo from vendedor where nome=" + ColocarAspas(vendedor) + " limit 1");
            QString mensagem;
            if (r.rows.empty())
                mensagem = ", [" + vendedor + "] não existe na tabela de vendedor !!!";
            else if (r.rows.front()[1].value_or(QString()).toUpper() != "VENDEDOR")
                mensagem = ", [" + vendedor +
                           "] a função na empresa no cadastro de vendedor deve ser [VENDEDOR] !!!";
            if (!mensagem.isEmpty()) {
                // The refused name is cleared in the field; nothing is written until a save
                // passes every check.
                Alterar(TabelaMaquina, "caixavendedor", {});
                return {mensagem, "Atenção", TabelaMaquina, "caixavendedor"};
            }
        }
    }
    return {};
}

void ConfiguracaoGlobalDados::GravarNaUnidade(Connection& conexao, const QList<Linha*>& linhas,
                                              const QStringList& sempre, bool local)
{
    QStringList log;
    {
        Transaction unidade(conexao);
        for (Linha* l : linhas) {
            QStringList atribuicoes;
            QStringList memo;
            for (auto it = l->colunas.begin(); it != l->colunas.end(); ++it) {
                const QString& chave = it->first;
                const bool alterada = l->alterados.contains(chave);
                if (!alterada && !sempre.contains(chave))
                    continue;
                const QString novo = Valor(l->local ? TabelaMaquina : l->tabela, chave);
                atribuicoes << it->second.nome + "=" + TextoSql(it->second, novo);
                if (!alterada)
                    continue;
                const QString velho = l->lidos.value(chave);
                if (ColunaSenha(chave))
                    memo << "Campo [" + it->second.nome + "] (" + SenhaOcultaNoLog + ") ==>  (" +
                                SenhaOcultaNoLog + ")";
                else
                    memo << "Campo [" + it->second.nome + "] (" + velho + ") ==>  (" + novo + ")";
            }
            if (atribuicoes.isEmpty())
                continue;
            conexao.execute("update " + l->tabela + " set " + atribuicoes.join(',') +
                            " where recno=" + ColocarAspas(l->recno));
            if (!memo.isEmpty()) {
                memo << "Alteração " + PrimeiraMaiuscula(l->tabela) + " (Registro=" + l->recno + ")";
                log << memo.join(CRLF);
            }
        }
        if (!local)
            for (const QString& m : log)
                GravarLogNaUnidade(conexao, "Alteração Arquivo", m);
        unidade.commit();
    }
    // The workstation's unit is on this machine's connection; its log row goes to the shop's
    // log once the unit is written.
    if (local)
        for (const QString& m : log)
            GravarLog("Alteração Arquivo", m);
}

ConfiguracaoGlobalDados::Recusa ConfiguracaoGlobalDados::Gravar()
{
    ConfiguracaoAlterada = true;
    Derivar();
    Recusa recusa;
    try {
        recusa = Verificar();
    } catch (const SqlError& e) {
        return {", não foi possível conferir a configuração: " + e.message(), "Atenção", {}, {}};
    }
    if (!recusa.vazia())
        return recusa;

    QList<Linha*> rede;
    Linha* maquina = nullptr;
    for (auto& [chave, l] : linhas_) {
        if (!l.temLinha)
            continue;
        if (l.local)
            maquina = &l;
        else if (!l.alterados.isEmpty())
            rede << &l;
    }
    const bool empresaPadraoMudou = maquina && maquina->alterados.contains("empresalocal");
    try {
        if (!rede.isEmpty())
            GravarNaUnidade(QvDbGlobal().Rede, rede, {}, false);
        if (maquina && !maquina->alterados.isEmpty())
            GravarNaUnidade(QvDbGlobal().Local, {maquina}, ColunasMaquinaSempreGravadas, true);
    } catch (const SqlError& e) {
        return {", a configuração não foi gravada: " + e.message(), "Atenção", {}, {}};
    }
    // The cash desk and the registries work in the default company from the next screen on,
    // not from the next login.
    if (empresaPadraoMudou)
        EstadoVariaveis().DefineEmpresaPadrao();
    // The Filizola BPS15 driver reads its line settings from a file of the program folder: the
    // port in effect since login.
    if (maquina && Valor(TabelaMaquina, "balanca") == "Filizola BPS15") {
        QFile parametros(CaminhoSistema("Sclpars0.sys"));
        if (parametros.open(QIODevice::WriteOnly | QIODevice::Truncate))
            parametros.write(
                ("05" + QString::number(Settings().integer("PortaBalanca")) + "096000000.000.000.0000000\r\n")
                    .toLatin1());
    }
    // Read back what was written: the pending edits are now the stored values.
    for (Linha* l : rede)
        Ler(*l);
    if (maquina)
        Ler(*maquina);
    return {};
}

QString SistemaAtivoDoModulo(const QString& modulo, const QString& atual)
{
    if (modulo.contains("Zefra"))
        return "Zefra";
    if (modulo.contains("Pet"))
        return "Pet";
    if (modulo == "OTICA")
        return "Otica";
    if (modulo.contains("Caixa"))
        return "Frente de Caixa";
    if (modulo == "PRODUCAO" || modulo == "NIVARO AEROVO PRODUCAO")
        return "Producao";
    return atual;
}

std::optional<qlonglong> NumeroContador(const QString& texto)
{
    QString digitos = texto.trimmed();
    // Thousands points between groups of three digits only: "1.5" is no counter.
    static const QRegularExpression forma(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$|^\\d+$"));
    if (!forma.match(digitos).hasMatch())
        return std::nullopt;
    digitos.remove('.');
    bool ok = false;
    const qlonglong n = digitos.toLongLong(&ok);
    return ok ? std::optional<qlonglong>(n) : std::nullopt;
}

namespace {

QByteArray ResumoSenhaLogin(const QString& senha, const QByteArray& sal)
{
    // Iterated so that trying guesses against a copied settings table costs time.
    const QByteArray texto = senha.toUtf8();
    QByteArray resumo = QCryptographicHash::hash(sal + texto, QCryptographicHash::Sha256);
    for (int i = 0; i < 20000; ++i)
        resumo = QCryptographicHash::hash(resumo + sal + texto, QCryptographicHash::Sha256);
    return resumo.left(12);
}

} // namespace

QString VerificadorSenhaLogin(const QString& senha, const QByteArray& salDado)
{
    QByteArray sal = salDado.left(3);
    while (sal.size() < 3)
        sal.append(static_cast<char>(QRandomGenerator::system()->bounded(256)));
    return QString::fromLatin1((sal + ResumoSenhaLogin(senha, sal)).toBase64());
}

bool ConfereSenhaLogin(const QString& senha, const QString& verificador)
{
    const QByteArray bytes = QByteArray::fromBase64(verificador.toLatin1());
    if (verificador.size() != 20 || bytes.size() != 15)
        return false;
    return bytes.mid(3) == ResumoSenhaLogin(senha, bytes.left(3));
}
