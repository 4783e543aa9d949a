// The JavaScript half of what programs see. `native` is the ProgramEngine.
(function (native, global) {
    // Not strict: a program is compiled in the mode of the function that asks for it, and needs `with`.

    /// A table, view or list, by the handle of its Cursor.
    class Cursor {
        constructor(handle) { Object.defineProperty(this, "__object", { value: handle }); }
    }
    const onCursor = name => function (...values) { return native.onCursor(this.__object, name, values); };
    for (const name of native.cursorMethods()) Cursor.prototype[name] = onCursor(name);
    for (const name of native.cursorProperties())
        Object.defineProperty(Cursor.prototype, name, {
            get: onCursor(name),
            set: name === "order" ? onCursor("setOrder") : () => { throw new TypeError(name + " cannot be set"); },
        });

    /// `font.bold` is the property `fontBold`, and so on.
    function fontOf(handle) {
        const property = name => "font" + ({ family: "Name", pointSize: "Size" }[name] || name);
        return new Proxy({}, {
            get: (_, name) => native.member(handle, property(String(name))),
            set: (_, name, value) => (native.setProperty(handle, property(name), value), true),
        });
    }

    /// A form or a control: its members, properties and slots by name.
    function member(handle) {
        const setPair = (first, second) => (a, b) => {
            native.setProperty(handle, first, a);
            native.setProperty(handle, second, b);
        };
        const own = { __object: handle, font: fontOf(handle), move: setPair("left", "top"), resize: setPair("width", "height") };
        return new Proxy({}, {
            get(_, name) {
                if (typeof name !== "string") return undefined;
                if (own.hasOwnProperty(name)) return own[name];
                const found = native.member(handle, name);
                if (found !== undefined) return found;
                const slot = Object.keys(handle).find(key => key.toLowerCase() === name.toLowerCase()) || name;
                return typeof handle[slot] === "function" ? (...values) => handle[slot](...values) : undefined;
            },
            set: (_, name, value) => (native.setProperty(handle, name, value), true),
        });
    }

    Object.assign(global, {
        use: name => native.use(name),
        selected: () => native.selected(),
        createcursor: (alias, fields) => native.createCursor(alias, fields),
        openform: (name, ...values) => native.openForm(name, values),
        include: (name, ...values) => native.load(name)(...values),
        print: (...values) => native.print(values.map(String).join(" ")),
        quit: () => native.quit(),
        transaction(work) {
            for (;;) {
                native.beginTransaction();
                let done = false;
                try {
                    const result = work();
                    done = true;
                    native.endTransaction(true);
                    return result;
                } catch (error) {
                    if (!done) native.endTransaction(false);
                    // It was in another user's way, or read what another program changed meanwhile: it has let go of
                    // everything, and runs again from the start.
                    if (!native.mayTryAgain()) throw error;
                }
            }
        },
    });

    // Every name that is neither a program's own nor JavaScript's is looked for among the variables and procedures.
    const builtIn = new Set(Object.getOwnPropertyNames(global));
    const scope = new Proxy({}, {
        has: (_, name) => !builtIn.has(name),
        get: (_, name) => (typeof name === "string" ? native.lookUp(name) : undefined),
        set: (_, name, value) => (native.assign(name, value), true),
    });

    return {
        scope,
        member,
        cursor: handle => new Cursor(handle),
        procedure: name => (...values) => native.callProcedure(name, values),
    };
})
